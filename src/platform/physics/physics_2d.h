#pragma once

#include <limits>

#include "framework/core/vec.h"
#include "platform/physics/layer_matrix.h"

namespace vellomar {

class Collider2D;
class Transform;

// What a ray met; false when it met nothing.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0.f;

  explicit operator bool() const { return collider != nullptr; }
  Transform* transform() const;
};

// The physics of the active scene, as static calls (the scene's PhysicsWorld does the work).
class Physics2D {
 public:
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kAllLayers = static_cast<int>(LayerMatrix::kAllLayers);
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

  // The first collider on `layerMask` along the ray within `distance` (unlimited by default);
  // colliders the origin lies in are not met.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction,
                              float distance = std::numeric_limits<float>::infinity(),
                              int layerMask = kDefaultRaycastLayers);

  static Vec2 gravity();
  static void SetGravity(Vec2 gravity);

  // Layers 0..31; other numbers are refused with a log line.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace vellomar
