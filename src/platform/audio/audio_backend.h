#pragma once

#include <cstdint>

#include "platform/audio/audio_clip.h"

namespace vellomar {

// One playing sound of a backend. A slot is reused by later sounds; the generation tells them apart,
// so a stale id never stops or reports someone else's sound.
struct VoiceId {
  int32_t slot = -1;
  uint32_t generation = 0;
  bool valid() const { return slot >= 0; }
  bool operator==(const VoiceId&) const = default;
};

struct VoiceSettings {
  float volume = 1.f;  // 0..1, before the master gain
  float pan = 0.f;     // -1 left .. 1 right
  bool loop = false;
};

// Where sound goes: the sound card (SDL_mixer) or nowhere (headless, no device).
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts the clip from its beginning; an invalid id when it can't be played.
  virtual VoiceId Play(const AudioClip& clip, const VoiceSettings& settings) = 0;
  virtual void Stop(VoiceId voice) = 0;
  // False for ids of sounds that ended, were stopped or were never started.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // Volume and pan of a playing sound.
  virtual void Update(VoiceId voice, const VoiceSettings& settings) = 0;
  // Linear gain applied to every sound, 0..1.
  virtual void SetMasterGain(float gain) = 0;
  virtual float masterGain() const = 0;
};

}  // namespace vellomar
