/*
 * Looks the audio service up once on waking and forwards play and stop requests by name, ignoring
 * them without a service.
 */
#include "audio/audio_player.h"

#include "audio/audio_service.h"

namespace vellomar {

void AudioPlayer::Awake() { _audioService = ServiceProvider::GetService<AudioService>(); }

void AudioPlayer::Play2D() {
  if (_audioService != nullptr) _audioService->Play2D(AudioName);
}

void AudioPlayer::StopSound() {
  if (_audioService != nullptr) _audioService->Stop(AudioName);
}

}  // namespace vellomar
