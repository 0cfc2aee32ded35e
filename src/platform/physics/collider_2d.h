#pragma once

#include <memory>

#include "framework/core/vec.h"
#include "platform/physics/body_id.h"
#include "platform/physics/physics_material_2d.h"
#include "platform/scene/component.h"

namespace vellomar {

class PhysicsSolver;
class PhysicsWorld;
class Rigidbody2D;

// A shape of its object in the scene's physics world, placed at the object's world position
// plus `offset`, both scaled by the Transform's lossy scale. Without a Rigidbody2D on the same
// object it is static. Enabled and active, it collides; otherwise it is out of the world at once.
// Colliders are axis-aligned: a turned object's collider is refused with a log line. The object's
// layer is read when the collider enters the world and whenever its Transform changes.
class Collider2D : public Component {
 public:
  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);
  Vec2 offset() const { return _offset; }
  void SetOffset(Vec2 offset);
  const std::shared_ptr<const PhysicsMaterial2D>& sharedMaterial() const { return _sharedMaterial; }
  void SetSharedMaterial(std::shared_ptr<const PhysicsMaterial2D> material);
  // The Rigidbody2D moving it, or nullptr when it is static.
  Rigidbody2D* attachedRigidbody() const { return _rigidbody; }
  // Its shape's centre in the world, as the physics world last placed it.
  Vec2 worldCenter() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  Collider2D() = default;
  Collider2D(const Collider2D& other);

  // Gives the solver body this collider's shape at the given lossy scale.
  virtual void ApplyShape(PhysicsSolver& solver, BodyId body, Vec2 scale) const = 0;
  // Whether a turn other than a half turn changes the shape (boxes), so it must be refused.
  virtual bool AxisAligned() const = 0;
  // After a size change: the body takes it at once.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;

  float Bounciness() const;

  bool _isTrigger = false;
  Vec2 _offset;
  std::shared_ptr<const PhysicsMaterial2D> _sharedMaterial;

  PhysicsWorld* _world = nullptr;
  Rigidbody2D* _rigidbody = nullptr;
  BodyId _body;
  Vec2 _placedOffset;  // offset × lossy scale, as last placed
  float _placedZ = 0.f;
  bool _refused = false;  // turned: kept out of the world
  bool _leads = true;     // static, or the one collider of its rigid body in the physics
};

}  // namespace vellomar
