#pragma once

#include <memory>
#include <vector>

#include "framework/core/vec.h"
#include "platform/physics/body_id.h"
#include "platform/physics/physics_material_2d.h"
#include "platform/scene/component.h"

namespace vellomar {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Makes the colliders of its object move: dynamic bodies fall with gravity × gravityScale and
// bounce, kinematic ones move only by their velocity, static ones stay. The physics step writes
// the new positions into the object's Transform. Without a collider it still moves.
class Rigidbody2D final : public Cloneable<Rigidbody2D> {
 public:
  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D& other);

  RigidbodyType2D bodyType() const { return _bodyType; }
  void SetBodyType(RigidbodyType2D type);
  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  float gravityScale() const { return _gravityScale; }
  void SetGravityScale(float scale);
  // The material of its colliders that have none of their own.
  const std::shared_ptr<const PhysicsMaterial2D>& sharedMaterial() const { return _sharedMaterial; }
  void SetSharedMaterial(std::shared_ptr<const PhysicsMaterial2D> material);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Collider2D;
  friend class PhysicsWorld;

  void Attach(Collider2D& collider);
  void Detach(Collider2D& collider);
  void UseOwnBody();
  // The body whose velocity stands for this rigid body's.
  BodyId LeadBody() const;

  RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
  Vec2 _velocity;
  float _gravityScale = 1.f;
  std::shared_ptr<const PhysicsMaterial2D> _sharedMaterial;

  PhysicsWorld* _world = nullptr;
  std::vector<Collider2D*> _colliders;
  BodyId _ownBody;  // when it has no collider
  bool _warnedColliders = false;
};

}  // namespace vellomar
