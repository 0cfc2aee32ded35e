#pragma once

#include "framework/core/vec.h"
#include "game/match/power_up.h"

namespace vellomar {

// The request to drop one power-up where a block broke.
struct PowerUpCreationInfo {
  ::vellomar::PowerUp PowerUp = PowerUp::THROW_BALLS;
  Vec2 Position;
  float Speed = 0.f;  // falling speed, world units per second
};

}  // namespace vellomar
