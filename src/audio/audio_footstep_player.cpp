/*
 * Plays a sound at the object's position, dropping calls that follow an accepted one too closely.
 */
#include "audio/audio_footstep_player.h"

#include "audio/audio_service.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace vellomar {

void AudioFootstepPlayer::Awake() { _audioService = ServiceProvider::GetService<AudioService>(); }

void AudioFootstepPlayer::PlayFootstep() {
  if (Bypass) return;
  const auto now = static_cast<float>(Time::realtimeSinceStartup());
  // At 0.1 seconds, a step at 2.00 drops one at 2.05 without extending the wait.
  if (now < _lastCall + MinimumAmountOfTimeBetweenCalls) return;
  _lastCall = now;
  if (_audioService != nullptr) _audioService->Play3D(AudioName, transform().position());
}

}  // namespace vellomar
