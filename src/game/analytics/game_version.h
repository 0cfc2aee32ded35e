#pragma once

namespace vellomar {

// The build's version codes as the stores know them.
struct GameVersion {
  static constexpr const char* IosBundleVersion = "365330";
  static constexpr const char* AndroidBundleVersion = "365460";
};

}  // namespace vellomar
