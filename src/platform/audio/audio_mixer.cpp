#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace vellomar {

float AudioMixer::DecibelsToGain(float decibels) {
  if (!(decibels > MinDecibels)) return 0.f;  // also NaN
  return std::pow(10.f, std::min(decibels, MaxDecibels) / 20.f);
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
  if (name != MasterParameter || std::isnan(value)) return false;
  _masterDecibels = std::clamp(value, MinDecibels, MaxDecibels);
  _backend.SetMasterGain(std::min(1.f, DecibelsToGain(_masterDecibels)));
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
  if (name != MasterParameter) return false;
  value = _masterDecibels;
  return true;
}

}  // namespace vellomar
