#pragma once

#include <vector>

#include "game/screens/reward_settings.h"
#include "platform/scene/component.h"

namespace vellomar {

// Each time it is activated, picks one of its reward sets at random and hands its rewards and
// pictures to the set's gift buttons and images.
class UIAdGiftButtonSetter : public Cloneable<UIAdGiftButtonSetter> {
 public:
  // At least one entry.
  std::vector<RewardSettings> possibleRewards;

  void OnEnable() override;
  void RemapReferences(const CloneContext& context) override;

 private:
  void Apply(const RewardSettings& settings);
};

}  // namespace vellomar
