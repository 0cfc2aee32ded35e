#pragma once

#include "platform/physics/collider_2d.h"

namespace vellomar {

// A circle of `radius` (before the object's scale; the larger of the two scales applies).
class CircleCollider2D final : public Cloneable<CircleCollider2D, Collider2D> {
 public:
  float radius() const { return _radius; }
  // A negative radius is taken as its magnitude.
  void SetRadius(float radius);

 private:
  void ApplyShape(PhysicsSolver& solver, BodyId body, Vec2 scale) const override;
  bool AxisAligned() const override { return false; }

  float _radius = 0.5f;
};

}  // namespace vellomar
