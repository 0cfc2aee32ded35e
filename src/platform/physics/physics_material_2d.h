#pragma once

#include <string>

namespace vellomar {

// How a collider's surface answers a hit; shared by the colliders that use it. Bounciness 1 sends
// a body off at the speed it came; 0 stops it along the normal. Friction is kept for authoring
// but the solver has none (nothing in the game slides).
struct PhysicsMaterial2D {
  std::string name;
  float bounciness = 0.f;
  float friction = 0.4f;
};

}  // namespace vellomar
