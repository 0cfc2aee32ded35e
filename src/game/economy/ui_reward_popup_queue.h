#pragma once

namespace vellomar {

class Reward;

// What the reward popup shows: the reward, the amount granted so far, and whether it offers to
// double it after an advertisement.
struct RewardPopupConfig {
  const ::vellomar::Reward* Reward = nullptr;
  int Amount = 0;
  bool OfferDoubleRewards = false;
};

// The reward popup's one pending content, shared by every setter: a new one replaces the old,
// and it stays for the whole run, so a reopened popup shows it again.
class UIRewardPopupQueue {
 public:
  static void SetNext(const RewardPopupConfig& config) { Current() = config; }
  static RewardPopupConfig& Current();
  static void Clear() { Current() = RewardPopupConfig{}; }
};

}  // namespace vellomar
