#pragma once

#include <vector>

namespace vellomar {

class Image;
class Reward;
class UIAdGiftButton;

// One gift button of a reward set: the reward it is given and the images that show that reward.
struct AdGiftConfig {
  UIAdGiftButton* button = nullptr;
  const Reward* reward = nullptr;
  std::vector<Image*> setImages;
};

}  // namespace vellomar
