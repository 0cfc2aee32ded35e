#pragma once

#include <vector>

#include "game/screens/ad_gift_config.h"
#include "platform/render/sprite.h"

namespace vellomar {

// A set of rewards offered together by a group of gift buttons, with the picture that stands for
// the whole set.
struct RewardSettings {
  std::vector<AdGiftConfig> configs;
  std::vector<Image*> imagesRelatedToReward;
  Sprite imagesRelatedToRewardSprite;
};

}  // namespace vellomar
