/*
 * Forwards each static call to the physics world of whichever scene is active at that moment. The
 * world is looked up anew each time, so gravity and layer settings made here go to that scene's
 * world.
 */
#include "platform/physics/physics_2d.h"

#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene.h"

namespace vellomar {

// A miss leaves `collider` null and so gives a null transform.
Transform* RaycastHit2D::transform() const { return collider != nullptr ? &collider->transform() : nullptr; }

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  return PhysicsWorld::In(Scene::Active()).Raycast(origin, direction, distance, layerMask);
}

Vec2 Physics2D::gravity() { return PhysicsWorld::In(Scene::Active()).gravity(); }
void Physics2D::SetGravity(Vec2 gravity) { PhysicsWorld::In(Scene::Active()).SetGravity(gravity); }

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  PhysicsWorld::In(Scene::Active()).IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
  return PhysicsWorld::In(Scene::Active()).GetIgnoreLayerCollision(layer1, layer2);
}

}  // namespace vellomar
