/*
 * Plays one clip at a time as a voice on the scene's audio backend. Awake looks up the
 * AudioSystem, OnEnable may start the clip, and OnDisable stops it. Settings combines the fields
 * into what the backend needs, both when Play starts a voice and when a setter changes one.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "platform/audio/audio_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace vellomar {

// _system and _voice keep their empty defaults, so stopping the copy can't stop the original's
// sound.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other),
      _clip(other._clip),
      _volume(other._volume),
      _spatialBlend(other._spatialBlend),
      _loop(other._loop),
      _mute(other._mute),
      _playOnAwake(other._playOnAwake) {}

void AudioSource::Awake() { _system = &AudioSystem::Of(scene()); }

void AudioSource::OnEnable() {
  if (_playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

VoiceSettings AudioSource::Settings() const {
  VoiceSettings settings;
  // Muting only silences the voice, which plays on; _volume is kept for unmuting.
  settings.volume = _mute ? 0.f : _volume;
  settings.loop = _loop;
  if (_system != nullptr && _spatialBlend > 0.f) {
    // With a half width of 5, x = 2.5 gives side 0.5, and a blend of 0.5 makes the pan 0.25.
    const float side = std::clamp(transform().position().x / _system->panHalfWidth(), -1.f, 1.f);
    settings.pan = _spatialBlend * side;
  }
  return settings;
}

void AudioSource::PushSettings() {
  if (_system != nullptr && _voice.valid()) _system->backend().Update(_voice, Settings());
}

void AudioSource::SetVolume(float volume) {
  _volume = std::clamp(volume, 0.f, 1.f);
  PushSettings();
}

void AudioSource::SetMute(bool mute) {
  _mute = mute;
  PushSettings();
}

void AudioSource::SetSpatialBlend(float blend) {
  _spatialBlend = std::clamp(blend, 0.f, 1.f);
  PushSettings();
}

void AudioSource::Play() {
  // Covers a Play that comes before Awake.
  if (_system == nullptr) _system = &AudioSystem::Of(scene());
  VM_WARN_FAIL_COND_MSG(!_clip, "AudioSource on " + gameObject().name() + " has no clip to play");
  // Deactivation is what stops a source, so an inactive one must not start a sound nobody stops.
  VM_WARN_FAIL_COND_MSG(!isActiveAndEnabled(),
                        "AudioSource on " + gameObject().name() + " is inactive and can't play");
  // The old voice must end before its id is overwritten, or a looping one could no longer be
  // stopped from here.
  Stop();
  _voice = _system->backend().Play(*_clip, Settings());
}

void AudioSource::Stop() {
  if (_system != nullptr && _voice.valid()) _system->backend().Stop(_voice);
  _voice = {};
}

bool AudioSource::isPlaying() const { return _system != nullptr && _system->backend().IsPlaying(_voice); }

}  // namespace vellomar
