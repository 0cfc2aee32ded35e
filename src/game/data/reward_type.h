#pragma once

#include <cstdint>

namespace vellomar {

// What a reward grants.
enum class RewardType : int32_t {
  Diamond = 0,
  Ball = 1,
  Paddle = 2,
  PowerUpMultiple = 3,
  PowerUpInstante = 4,
};

}  // namespace vellomar
