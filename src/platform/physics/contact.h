#pragma once

#include "framework/core/vec.h"
#include "platform/physics/body_id.h"

namespace vellomar {

// One touching pair of a step, reported once per pair and step. `normal` points from `b` towards
// `a` (the surface normal `a` bounced off); `relativeVelocity` is a's velocity minus b's just
// before they touched. Triggers report the touch without point or normal.
struct Contact {
  BodyId a;
  BodyId b;
  Vec2 point;
  Vec2 normal;
  Vec2 relativeVelocity;
  bool trigger = false;
};

}  // namespace vellomar
