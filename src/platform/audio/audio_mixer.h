#pragma once

#include <string_view>

#include "platform/audio/audio_backend.h"

namespace vellomar {

// The mix's exposed parameters. "Master" is the overall level in decibels: 0 dB is full volume,
// -80 dB silence.
class AudioMixer {
 public:
  static constexpr std::string_view kMasterParameter = "Master";
  static constexpr float kMinDecibels = -80.f;
  static constexpr float kMaxDecibels = 20.f;

  explicit AudioMixer(AudioBackend& backend) : _backend(backend) {}
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // False (and nothing changes) for a parameter the mix does not expose.
  bool SetFloat(std::string_view name, float value);
  bool GetFloat(std::string_view name, float& value) const;

  // Linear gain of a level; at kMinDecibels and below, exactly 0.
  static float DecibelsToGain(float decibels);

 private:
  AudioBackend& _backend;
  float _masterDecibels = 0.f;
};

}  // namespace vellomar
