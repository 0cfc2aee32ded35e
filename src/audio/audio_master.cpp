/*
 * Hands the audio service a mixer on waking, first filling an unset Master from the scene's audio
 * system.
 */
#include "audio/audio_master.h"

#include "audio/audio_service.h"
#include "platform/audio/audio_system.h"
#include "platform/scene/scene.h"

namespace vellomar {

void AudioMaster::Awake() {
  if (Master == nullptr) Master = &AudioSystem::Of(scene()).mixer();
  if (AudioService* service = ServiceProvider::GetService<AudioService>()) service->SetCurrentMaster(Master);
}

}  // namespace vellomar
