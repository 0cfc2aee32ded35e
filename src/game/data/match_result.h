#pragma once

#include <cstdint>
#include <string_view>

namespace vellomar {

// The result of one level; larger is better. Stored in the save with the same numbers.
enum class MatchResult : int32_t {
  NotPlayed = 0,
  Lost = 1,
  WonBronze = 2,
  WonSilver = 3,
  WonGold = 4,
};

// 1, 2 or 3 for the medals, 0 otherwise.
constexpr int Stars(MatchResult result) {
  switch (result) {
    case MatchResult::WonBronze:
      return 1;
    case MatchResult::WonSilver:
      return 2;
    case MatchResult::WonGold:
      return 3;
    default:
      return 0;
  }
}

constexpr std::string_view MatchResultName(MatchResult result) {
  switch (result) {
    case MatchResult::NotPlayed:
      return "NotPlayed";
    case MatchResult::Lost:
      return "Lost";
    case MatchResult::WonBronze:
      return "WonBronze";
    case MatchResult::WonSilver:
      return "WonSilver";
    case MatchResult::WonGold:
      return "WonGold";
  }
  return "Unknown";
}

}  // namespace vellomar
