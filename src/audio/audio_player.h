#pragma once

#include "audio/audio_name.h"
#include "platform/scene/component.h"

namespace vellomar {

class AudioService;

// Plays its sound when asked; the variants play it on a scene event.
class AudioPlayer : public Cloneable<AudioPlayer> {
 public:
  AudioPlayer() = default;
  AudioPlayer(const AudioPlayer& other) : Cloneable<AudioPlayer>(other), AudioName(other.AudioName) {}

  ::vellomar::AudioName AudioName;

  void Play2D();
  void Awake() override;

 protected:
  void StopSound();

 private:
  AudioService* _audioService = nullptr;
};

// Plays once, before its first frame.
class AudioAwakePlayer : public Cloneable<AudioAwakePlayer, AudioPlayer> {
 public:
  void Start() override { Play2D(); }
};

// Plays at each activation.
class AudioOnEnablePlayer : public Cloneable<AudioOnEnablePlayer, AudioPlayer> {
 public:
  void OnEnable() override { Play2D(); }
};

// Plays while active: starts at each activation, stops at each deactivation.
class AudioOnActivePlayer : public Cloneable<AudioOnActivePlayer, AudioPlayer> {
 public:
  void OnEnable() override { Play2D(); }
  void OnDisable() override { StopSound(); }
};

}  // namespace vellomar
