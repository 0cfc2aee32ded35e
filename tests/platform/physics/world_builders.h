#pragma once

#include "platform/physics/physics_solver.h"

namespace vellomar {

// Bodies as the match makes them: boxes that stay put, fully bouncy balls.
inline BodyId AddBox(PhysicsSolver& world, Vec2 centre, Vec2 half, BodyKind kind = BodyKind::Static) {
  BodyDef def;
  def.kind = kind;
  def.shape = ShapeKind::Box;
  def.position = centre;
  def.halfSize = half;
  return world.CreateBody(def);
}

inline BodyId AddBall(PhysicsSolver& world, Vec2 centre, Vec2 velocity, float radius = 0.05f,
                      float gravityScale = 0.f) {
  BodyDef def;
  def.kind = BodyKind::Dynamic;
  def.shape = ShapeKind::Circle;
  def.position = centre;
  def.velocity = velocity;
  def.radius = radius;
  def.gravityScale = gravityScale;
  def.bounciness = 1.f;
  return world.CreateBody(def);
}

}  // namespace vellomar
