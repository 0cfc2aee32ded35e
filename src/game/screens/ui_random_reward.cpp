/*
 * Draws one of the possible rewards each time the object is enabled and stores it in the inherited
 * `Reward` field, replacing the earlier draw.
 */
#include "game/screens/ui_random_reward.h"

#include "framework/core/check.h"
#include "platform/scene/game_object.h"
#include "platform/time/random.h"

namespace vellomar {

void UIRandomReward::OnEnable() {
  VM_WARN_FAIL_COND_MSG(possibleRewards.empty(),
                        "UIRandomReward on '" + gameObject().name() + "' has no possible rewards.");
  Reward =
      possibleRewards[static_cast<std::size_t>(Random::Range(0, static_cast<int>(possibleRewards.size())))];
}

}  // namespace vellomar
