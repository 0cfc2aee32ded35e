#pragma once

#include "game/data/save_service.h"
#include "game/economy/reward.h"

namespace vellomar {

// The grant of a whole reward definition through the save service: draws the amount (anew for
// a random reward), passes it out in `amount` and grants it by the reward's type and ID. The
// save changes in memory only; the caller saves.
void AddReward(SaveService& saveService, const Reward& reward, int& amount);

}  // namespace vellomar
