#pragma once

#include <vector>

#include "game/screens/ui_ad_gift_button.h"

namespace vellomar {

// A gift button whose gift is drawn afresh, uniformly among `possibleRewards`, each time it is
// shown.
class UIRandomReward : public Cloneable<UIRandomReward, UIAdGiftButton> {
 public:
  std::vector<const ::vellomar::Reward*> possibleRewards;

  void OnEnable() override;
};

}  // namespace vellomar
