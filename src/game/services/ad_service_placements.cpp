/*
 * Chooses the rewarded ad unit id from the build settings, by platform at compile time, and lists
 * it as the sole placement. Both values are made on first use and then kept; without build
 * settings the id is empty.
 */
#include "game/services/ad_service.h"
#include "game/services/build_config.h"

namespace vellomar {

const std::string& AdService::Rewarded() {
  static const std::string id = [] {
    const BuildConfig* build = BuildConfig::Current();
    if (build == nullptr) return std::string();
#if defined(__APPLE__) && defined(VELLOMAR_PLATFORM_IOS)
    return build->AdUnitIdIos;
#else
    return build->AdUnitIdAndroid;
#endif
  }();
  return id;
}

const std::vector<std::pair<std::string, PlacementType>>& AdService::AllPlacements() {
  static const std::vector<std::pair<std::string, PlacementType>> placements = {
      {Rewarded(), PlacementType::RewardedVideo}};
  return placements;
}

}  // namespace vellomar
