#pragma once

#include <optional>
#include <string>

#include "platform/assets/load_error.h"

namespace vellomar {

// Values of the build, read from config/build.json: the rewarded ad unit ids (16 lowercase hex
// digits each), the ad SDK key (86 letters and digits; never logged), the store and social
// page addresses and the compose-a-post address sharing goes through (https).
struct BuildConfig {
  static constexpr const char* kBuildConfigPath = "build";

  std::string AdUnitIdIos;
  std::string AdUnitIdAndroid;
  std::string AdSdkKey;
  std::string StorePageUrl;
  std::string SocialPageUrl;
  // Takes the post's text as the query value "text".
  std::string ShareIntentUrl;

  static LoadResult<BuildConfig> LoadFromAssets();
  // Loaded once and kept; none when the file is broken (the error is logged once, without the key).
  static const BuildConfig* Current();
};

}  // namespace vellomar
