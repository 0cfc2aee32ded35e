#pragma once

#include <string>
#include <string_view>

#include "framework/core/service_provider.h"
#include "game/data/settings_data.h"

namespace vellomar {

// Keeps the audio settings as one JSON object under SETTINGS_KEY in the installed key/value
// store: {"VolumeSFX": 1.0, "VolumeMusic": 1.0, "IsVolumeOn": true}.
class SettingsService final : public IService {
 public:
  static constexpr std::string_view SETTINGS_KEY = "SETTINGS_KEY";

  // Replaced only by Load.
  SettingsData CurrentSettings;

  void Preprocess() override { Load(); }
  void Postprocess() override {}

  // No entry gives the defaults. An entry that is not JSON, or lacks members (or has members
  // of the wrong kind), gives the defaults for what is missing, with one warning line.
  void Load();
  // False (with an error line) when the store refused it.
  bool Save();

  static std::string ToJson(const SettingsData& settings);
  // The settings read from `text`; `problem` says what was missing or wrong, empty when nothing.
  static SettingsData FromJson(std::string_view text, std::string& problem);
};

}  // namespace vellomar
