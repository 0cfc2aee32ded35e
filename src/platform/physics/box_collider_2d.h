#pragma once

#include "platform/physics/collider_2d.h"

namespace vellomar {

// An axis-aligned box of `size` (before the object's scale) around the collider's centre.
class BoxCollider2D final : public Cloneable<BoxCollider2D, Collider2D> {
 public:
  Vec2 size() const { return _size; }
  // Negative sizes are taken as their magnitude.
  void SetSize(Vec2 size);

 private:
  void ApplyShape(PhysicsSolver& solver, BodyId body, Vec2 scale) const override;
  bool AxisAligned() const override { return true; }

  Vec2 _size{1.f, 1.f};
};

}  // namespace vellomar
