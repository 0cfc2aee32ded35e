/*
 * Turns the audio settings into a small JSON text and back, and keeps that text in the key/value
 * store. FromJson starts from the defaults and lets ReadMember overwrite each member that fits, so
 * one bad member does not cost the others. What did not fit is gathered into one string, which
 * Load logs as a single warning.
 */
#include "game/data/settings_service.h"

#include <nlohmann/json.hpp>

#include "framework/core/log.h"
#include "platform/storage/storage.h"

namespace vellomar {

namespace {

using Json = nlohmann::json;

// Reads one member into `into`; names it in `missing` when it is absent, of another kind or,
// for a volume, not a number from 0 to 1.
template <class T>
void ReadMember(const Json& object, const char* name, T& into, std::string& missing) {
  // The comparison with end() must come first, as the iterator may only be followed when the
  // member exists.
  const auto found = object.find(name);
  bool fits = found != object.end() && (std::is_same_v<T, bool> ? found->is_boolean() : found->is_number());
  if constexpr (std::is_floating_point_v<T>) {
    // Compared as read: as a float, 1e300 would already be infinity.
    if (fits) {
      const double volume = found->template get<double>();
      // A volume of 1.5 is refused, not clamped: the default stays and the name is reported.
      fits = volume >= 0.0 && volume <= 1.0;
    }
  }
  if (fits) {
    into = found->template get<T>();
    return;
  }
  // Two bad members read as "VolumeSFX, IsVolumeOn".
  missing += missing.empty() ? name : std::string(", ") + name;
}

}  // namespace

std::string SettingsService::ToJson(const SettingsData& settings) {
  Json json = Json::object();
  json["VolumeSFX"] = settings.VolumeSFX;
  json["VolumeMusic"] = settings.VolumeMusic;
  json["IsVolumeOn"] = settings.IsVolumeOn;
  return json.dump();
}

SettingsData SettingsService::FromJson(std::string_view text, std::string& problem) {
  SettingsData settings;
  problem.clear();
  // With exceptions off, malformed text gives a discarded value instead of a throw, which the next
  // check turns into a problem text.
  const Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    problem = "it is not valid JSON";
    return settings;
  }
  if (!json.is_object()) {
    problem = "it is not a JSON object";
    return settings;
  }
  std::string missing;
  ReadMember(json, "VolumeSFX", settings.VolumeSFX, missing);
  ReadMember(json, "VolumeMusic", settings.VolumeMusic, missing);
  ReadMember(json, "IsVolumeOn", settings.IsVolumeOn, missing);
  if (!missing.empty()) problem = "it lacks or has unusable " + missing;
  return settings;
}

void SettingsService::Load() {
  const std::string text = Storage::Store().GetString(SETTINGS_KEY, "");
  if (text.empty()) {
    CurrentSettings = SettingsData{};
    return;
  }
  std::string problem;
  CurrentSettings = FromJson(text, problem);
  if (!problem.empty())
    Log::Warning("The stored settings \"" + std::string(SETTINGS_KEY) + "\" were partly unusable (" +
                 problem + "); using the defaults for that.");
}

bool SettingsService::Save() {
  const StoreResult written = Storage::Store().SetString(SETTINGS_KEY, ToJson(CurrentSettings));
  if (!written) Log::Error("Error while saving the settings: " + written.error);
  return written.ok;
}

}  // namespace vellomar
