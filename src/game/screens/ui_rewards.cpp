/*
 * Builds the daily reward rows from the reward service's list and sends claims back to it. Refresh
 * runs on each enabling and after each claim event, laying out all rows again instead of patching
 * the claimed one.
 */
#include "game/screens/ui_rewards.h"

#include <string>

#include "framework/core/service_provider.h"
#include "game/economy/reward_service.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "ui_states/ui_panel.h"

namespace vellomar {
namespace {

std::string DayName(int day) { return "Day" + std::to_string(day); }

}  // namespace

void UIRewards::Awake() {
  _rewardService = ServiceProvider::GetService<RewardService>();
  _panel = gameObject().GetComponent<UIPanel>();
  // Remembered now because Refresh overwrites the panel's `FirstSelected`.
  if (_panel != nullptr) _otherwiseSelected = _panel->FirstSelected;
  if (DailyRewardHolders.Template != nullptr) DailyRewardHolders.Template->gameObject().SetActive(false);
  if (_rewardService != nullptr) _rewardService->OnDailyRewardClaimed.Register<&UIRewards::Refresh>(*this);
}

void UIRewards::OnEnable() { Refresh(); }

void UIRewards::OnDestroy() {
  if (_rewardService != nullptr) _rewardService->OnDailyRewardClaimed.Unregister<&UIRewards::Refresh>(*this);
}

void UIRewards::RemapReferences(const CloneContext& context) { DailyRewardHolders.RemapReferences(context); }

void UIRewards::Refresh() {
  if (_rewardService == nullptr) return;
  const auto& rewards = _rewardService->GetDailyRewardList().Rewards;
  // Brings the row count to the list's size, so the loop index is valid for both.
  DailyRewardHolders.SetActiveCount(static_cast<int>(rewards.size()));
  const auto onClick = Handler<const Reward&>::Of<&UIRewards::Claim>(*this);
  // Starts from the remembered selectable, so a day claimed earlier does not stay selected.
  Selectable* due = _otherwiseSelected;
  for (int i = 0; i < DailyRewardHolders.Count(); ++i) {
    // Rows are named by their day, so scripts and tests can press "Day3/BtnClaim".
    GameObject& row = DailyRewardHolders[i]->gameObject();
    // The index counts from 0 and days from 1, so row 2 becomes "Day3".
    std::string name = DayName(i + 1);
    if (row.name() != name) row.SetName(std::move(name));
    const bool claimable = _rewardService->IsDailyRewardClaimable(i);
    DailyRewardHolders[i]->Configure(i + 1, *rewards[static_cast<std::size_t>(i)], claimable, onClick);
    // If several rows were claimable, the last would be selected.
    if (claimable) due = DailyRewardHolders[i]->BtnClaim;
  }
  // Keys and controllers start on the day to claim, if there is one.
  if (_panel != nullptr) _panel->FirstSelected = due;
}

// No row is touched here; the service's claimed event brings the screen up to date through
// Refresh.
void UIRewards::Claim(const Reward& reward) {
  if (_rewardService != nullptr) _rewardService->ClaimDailyReward(reward);
}

}  // namespace vellomar
