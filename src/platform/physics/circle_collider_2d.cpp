/*
 * Passes a circle's radius to the solver, scaled by the larger axis: radius 0.5 at scale (2, 3)
 * gives 1.5.
 */
#include "platform/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/physics_solver.h"

namespace vellomar {

void CircleCollider2D::SetRadius(float radius) {
  const float magnitude = std::fabs(radius);
  if (magnitude == _radius) return;
  _radius = magnitude;
  ShapeChanged();
}

void CircleCollider2D::ApplyShape(PhysicsSolver& solver, BodyId body, Vec2 scale) const {
  solver.SetCircle(body, _radius * std::max(scale.x, scale.y));
}

}  // namespace vellomar
