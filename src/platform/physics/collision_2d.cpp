/*
 * Answers through the collider that was hit; rigidbody() is null when that collider has none
 * attached.
 */
#include "platform/physics/collision_2d.h"

#include "platform/physics/collider_2d.h"
#include "platform/scene/game_object.h"

namespace vellomar {

GameObject& Collision2D::gameObject() const { return _collider->gameObject(); }
Rigidbody2D* Collision2D::rigidbody() const { return _collider->attachedRigidbody(); }

}  // namespace vellomar
