#pragma once

#include <vector>

#include "game/config/reward.h"

namespace vellomar {

// An ordered list of rewards; the order is meaningful (first skin, daily cycle, wheel slots).
struct RewardsDatabase {
  std::vector<const Reward*> Rewards;
};

}  // namespace vellomar
