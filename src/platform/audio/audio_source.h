#pragma once

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

namespace vellomar {

class AudioSystem;

// A voice in the scene: plays its clip on the scene's AudioSystem. Flat sound (spatial blend 0)
// is centred; positioned sound (blend 1) is panned by the object's world x. Deactivating or
// destroying the source stops its sound.
class AudioSource : public Cloneable<AudioSource> {
 public:
  AudioSource() = default;
  // A copy keeps the settings, not the sound playing.
  AudioSource(const AudioSource& other);

  const AudioClipRef& clip() const { return _clip; }
  void SetClip(AudioClipRef clip) { _clip = std::move(clip); }
  float volume() const { return _volume; }
  // 0..1; applies to the sound playing.
  void SetVolume(float volume);
  bool loop() const { return _loop; }
  void SetLoop(bool loop) { _loop = loop; }
  bool mute() const { return _mute; }
  void SetMute(bool mute);
  // 0 flat .. 1 positioned.
  float spatialBlend() const { return _spatialBlend; }
  void SetSpatialBlend(float blend);
  // Starts the clip whenever the source is activated.
  bool playOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }

  // From the beginning, also when already playing; a source without a clip, or an inactive or
  // disabled one, plays nothing and logs a warning.
  void Play();
  void Stop();
  bool isPlaying() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  VoiceSettings Settings() const;
  void PushSettings();

  AudioClipRef _clip;
  float _volume = 1.f;
  float _spatialBlend = 0.f;
  bool _loop = false;
  bool _mute = false;
  bool _playOnAwake = false;
  AudioSystem* _system = nullptr;
  VoiceId _voice;
};

}  // namespace vellomar
