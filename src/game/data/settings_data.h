#pragma once

namespace vellomar {

// The device's audio preferences, stored apart from the save.
struct SettingsData {
  float VolumeSFX = 1.f;
  float VolumeMusic = 1.f;
  bool IsVolumeOn = true;

  bool operator==(const SettingsData&) const = default;
};

}  // namespace vellomar
