// The settings record as stored under SETTINGS_KEY: any text gives settings in range and a
// problem line for what was unusable, and what it gives survives a save and a load unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/data/settings_service.h"

using namespace vellomar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string problem;
  const SettingsData read = SettingsService::FromJson(text, problem);
  const auto inRange = [](float volume) { return volume >= 0.f && volume <= 1.f; };
  if (!inRange(read.VolumeSFX) || !inRange(read.VolumeMusic)) std::abort();

  std::string again;
  const SettingsData back = SettingsService::FromJson(SettingsService::ToJson(read), again);
  if (!again.empty()) std::abort();
  if (back.VolumeSFX != read.VolumeSFX || back.VolumeMusic != read.VolumeMusic ||
      back.IsVolumeOn != read.IsVolumeOn)
    std::abort();
  return 0;
}
