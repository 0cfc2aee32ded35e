#pragma once

#include "audio/audio_name.h"
#include "platform/scene/component.h"

namespace vellomar {

class AudioService;

// Positioned footstep sounds for animation events, at most one per interval of real time.
class AudioFootstepPlayer : public Cloneable<AudioFootstepPlayer> {
 public:
  AudioFootstepPlayer() = default;
  AudioFootstepPlayer(const AudioFootstepPlayer& other)
      : Cloneable<AudioFootstepPlayer>(other),
        AudioName(other.AudioName),
        Bypass(other.Bypass),
        MinimumAmountOfTimeBetweenCalls(other.MinimumAmountOfTimeBetweenCalls) {}

  ::vellomar::AudioName AudioName;
  bool Bypass = false;
  float MinimumAmountOfTimeBetweenCalls = 0.1f;  // seconds

  void PlayFootstep();
  void Awake() override;

 private:
  AudioService* _audioService = nullptr;
  float _lastCall = 0.f;  // real time of the last footstep played
};

}  // namespace vellomar
