/*
 * Defines the kinds of advertisement placement and their names for the log, with "Unknown" for a
 * value outside the enum.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace vellomar {

enum class PlacementType : int32_t { RewardedVideo = 0 };

constexpr std::string_view PlacementTypeName(PlacementType type) {
  switch (type) {
    case PlacementType::RewardedVideo:
      return "RewardedVideo";
  }
  return "Unknown";
}

}  // namespace vellomar
