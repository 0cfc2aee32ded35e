#pragma once

#include "framework/core/vec.h"

namespace vellomar {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
  Vec2 point;
  Vec2 normal;  // out of the other collider, towards the one receiving the callback
};

// What OnCollisionEnter2D receives, seen from the receiver: `collider()` and `gameObject()` are
// what it hit, `otherCollider()` its own collider that touched.
class Collision2D {
 public:
  Collision2D(Collider2D& collider, Collider2D& otherCollider, ContactPoint2D contact, Vec2 relativeVelocity)
      : _collider(&collider),
        _otherCollider(&otherCollider),
        _contact(contact),
        _relativeVelocity(relativeVelocity) {}

  Collider2D& collider() const { return *_collider; }
  Collider2D& otherCollider() const { return *_otherCollider; }
  GameObject& gameObject() const;
  Rigidbody2D* rigidbody() const;
  int contactCount() const { return 1; }
  ContactPoint2D GetContact(int index) const {
    (void)index;
    return _contact;
  }
  // The receiver's velocity relative to the other object's, just before they touched.
  Vec2 relativeVelocity() const { return _relativeVelocity; }

 private:
  Collider2D* _collider;
  Collider2D* _otherCollider;
  ContactPoint2D _contact;
  Vec2 _relativeVelocity;
};

}  // namespace vellomar
