#pragma once

#include "framework/core/vec.h"

namespace vellomar {

// The request to put one ball into play; its velocity is Direction × Speed.
struct BallCreationInfo {
  Vec2 Position;
  Vec2 Direction;  // unit length
  float Speed = 0.f;
  float GravityScale = 0.f;  // 0 for launched and split balls, 1 for thrown balls
};

}  // namespace vellomar
