/*
 * Draws a reward's amount once, reports it and grants exactly that.
 */
#include "game/economy/reward_grant.h"

namespace vellomar {

void SaveService::AddReward(const Reward& reward, int& amount) {
  amount = reward.GetQuantityBasedOnConfig();
  AddReward(reward.Type, reward.ID(), amount);
}

}  // namespace vellomar
