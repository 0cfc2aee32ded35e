#pragma once

#include <optional>
#include <string>

#include "platform/assets/load_error.h"

namespace vellomar {

// Values of the build, read from config/build.json: the rewarded ad unit ids (16 lowercase hex
// digits each), the ad SDK key (86 letters and digits; never logged) and the store and social
// page addresses (https).
struct BuildConfig {
  static constexpr const char* kBuildConfigPath = "build";

  std::string AdUnitIdIos;
  std::string AdUnitIdAndroid;
  std::string AdSdkKey;
  std::string StorePageUrl;
  std::string SocialPageUrl;

  static LoadResult<BuildConfig> LoadFromAssets();
  // Loaded once and kept; none when the file is broken (the error is logged once, without the key).
  static const BuildConfig* Current();
};

}  // namespace vellomar
