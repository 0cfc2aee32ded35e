#pragma once

#include "game/screens/ui_daily_reward_holder_list.h"
#include "platform/scene/component.h"

namespace vellomar {

class Reward;
class RewardService;

// The daily rewards screen: one row per configured day, the row due claimable.
class UIRewards : public Cloneable<UIRewards> {
 public:
  UIDailyRewardHolderList DailyRewardHolders;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void RemapReferences(const CloneContext& context) override;

  // Lays out every day again from the reward service.
  void Refresh();

 private:
  void Claim(const Reward& reward);

  RewardService* _rewardService = nullptr;
};

}  // namespace vellomar
