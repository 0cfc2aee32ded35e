/*
 * Reads the build settings from a JSON asset and checks the form of each value. A value of the
 * wrong form marks its field as failed, and LoadFromAssets then returns the document's error
 * instead of the settings. Current wraps this in a single load whose outcome is shared by its
 * callers.
 */
#include "game/services/build_config.h"

#include <algorithm>
#include <cctype>

#include "framework/core/log.h"
#include "platform/assets/assets.h"

namespace vellomar {

namespace {

// An empty text passes, as it does in IsAlphanumeric, so callers also check the length.
bool IsLowerHex(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool IsAlphanumeric(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
}

void ReadAdUnit(const JsonField& root, const char* name, std::string& out) {
  const JsonField field = root.Member(name);
  out = field.String();
  // The form is judged only while root reports no failure. An id of 16 characters with a capital
  // "A" among them is refused.
  if (root.Ok() && (out.size() != 16 || !IsLowerHex(out)))
    field.Fail("expected 16 lowercase hexadecimal digits");
}

void ReadAddress(const JsonField& root, const char* name, std::string& out) {
  const JsonField field = root.Member(name);
  out = field.String();
  if (root.Ok() && out.rfind("https://", 0) != 0) field.Fail("expected an https:// address");
}

}  // namespace

LoadResult<BuildConfig> BuildConfig::LoadFromAssets() {
  const JsonDocument document = Assets::LoadConfig(kBuildConfigPath);
  const JsonField root = document.Root();
  auto config = std::make_unique<BuildConfig>();
  ReadAdUnit(root, "AdUnitIdIos", config->AdUnitIdIos);
  ReadAdUnit(root, "AdUnitIdAndroid", config->AdUnitIdAndroid);
  const JsonField key = root.Member("AdSdkKey");
  config->AdSdkKey = key.String();
  // The message describes the key's shape only: the key itself never reaches a log.
  if (root.Ok() && (config->AdSdkKey.size() != 86 || !IsAlphanumeric(config->AdSdkKey))) {
    key.Fail("expected 86 letters and digits");
  }
  ReadAddress(root, "StorePageUrl", config->StorePageUrl);
  ReadAddress(root, "SocialPageUrl", config->SocialPageUrl);
  ReadAddress(root, "ShareIntentUrl", config->ShareIntentUrl);
  LoadResult<BuildConfig> result;
  // The result carries either the settings or the error: one failed field is enough to drop the
  // whole config.
  if (document.Ok()) {
    result.value = std::move(config);
  } else {
    result.error = document.Error();
  }
  return result;
}

const BuildConfig* BuildConfig::Current() {
  // The first call loads, and the language makes simultaneous first calls wait for it. A failure
  // is kept too, so later calls return null without another attempt or log entry.
  static const LoadResult<BuildConfig> loaded = [] {
    LoadResult<BuildConfig> result = LoadFromAssets();
    if (!result) Log::Error("Build settings could not be loaded: " + result.error->Text());
    return result;
  }();
  return loaded.value.get();
}

}  // namespace vellomar
