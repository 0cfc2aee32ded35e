/*
 * Keeps the one pending config in a function-local static, built on first use.
 */
#include "game/economy/ui_reward_popup_queue.h"

namespace vellomar {

RewardPopupConfig& UIRewardPopupQueue::Current() {
  static RewardPopupConfig _currentConfig;
  return _currentConfig;
}

}  // namespace vellomar
