/*
 * Keeps one decibel level and hands it to the backend as linear gain whenever SetFloat accepts a
 * value.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace vellomar {

float AudioMixer::DecibelsToGain(float decibels) {
  if (!(decibels > kMinDecibels)) return 0.f;  // also NaN
  return std::pow(10.f, std::min(decibels, kMaxDecibels) / 20.f);
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
  if (name != kMasterParameter || std::isnan(value)) return false;
  _masterDecibels = std::clamp(value, kMinDecibels, kMaxDecibels);
  // Levels reach 20 dB but the backend takes 0..1: -20 dB gives 0.1, and anything above 0 dB gives
  // 1.
  _backend.SetMasterGain(std::min(1.f, DecibelsToGain(_masterDecibels)));
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
  if (name != kMasterParameter) return false;
  value = _masterDecibels;
  return true;
}

}  // namespace vellomar
