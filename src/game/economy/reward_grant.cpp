#include "game/economy/reward_grant.h"

namespace vellomar {

void AddReward(SaveService& saveService, const Reward& reward, int& amount) {
  amount = reward.GetQuantityBasedOnConfig();
  saveService.AddReward(reward.Type, reward.ID(), amount);
}

}  // namespace vellomar
