#pragma once

#include "game/config/reward.h"
#include "game/data/save_service.h"

namespace vellomar {

// The same grant as SaveService::AddReward(reward, amount), for callers that hold the service
// by reference.
inline void AddReward(SaveService& saveService, const Reward& reward, int& amount) {
  saveService.AddReward(reward, amount);
}

}  // namespace vellomar
