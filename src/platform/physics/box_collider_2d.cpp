/*
 * Keeps a box's full size and gives the solver scaled half extents.
 */
#include "platform/physics/box_collider_2d.h"

#include <cmath>

#include "platform/physics/physics_solver.h"

namespace vellomar {

void BoxCollider2D::SetSize(Vec2 size) {
  const Vec2 magnitude{std::fabs(size.x), std::fabs(size.y)};
  // Setting (-2, 3) over (2, 3) changes nothing, so ShapeChanged is not called.
  if (magnitude == _size) return;
  _size = magnitude;
  ShapeChanged();
}

void BoxCollider2D::ApplyShape(PhysicsSolver& solver, BodyId body, Vec2 scale) const {
  solver.SetBox(body, {_size.x * scale.x * 0.5f, _size.y * scale.y * 0.5f});
}

}  // namespace vellomar
