#pragma once

#include "game/screens/ui_daily_reward_holder_list.h"
#include "platform/scene/component.h"

namespace vellomar {

class Reward;
class RewardService;
class Selectable;
class UIPanel;

// The daily rewards screen: one row per configured day, the row due claimable and, on a panel,
// selected first.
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
  UIPanel* _panel = nullptr;                 // the screen's panel, when it is on one
  Selectable* _otherwiseSelected = nullptr;  // selected first when no day can be claimed
};

}  // namespace vellomar
