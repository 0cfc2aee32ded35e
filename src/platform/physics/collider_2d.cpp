/*
 * Ties one solver body to a collider's life: the first enable creates it, disabling only switches
 * it off, and destruction gives it back. Setters store their value even while no body exists, and
 * reach the solver only once `_world` is set.
 */
#include "platform/physics/collider_2d.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace vellomar {

// World, body and rigidbody are left at their defaults, so a copy gets a body of its own when
// first enabled.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      _isTrigger(other._isTrigger),
      _offset(other._offset),
      _sharedMaterial(other._sharedMaterial) {}

void Collider2D::SetIsTrigger(bool trigger) {
  _isTrigger = trigger;
  if (_world != nullptr) _world->_solver.SetTrigger(_body, trigger);
}

void Collider2D::SetOffset(Vec2 offset) {
  _offset = offset;
  ShapeChanged();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<const PhysicsMaterial2D> material) {
  _sharedMaterial = std::move(material);
  if (_world != nullptr) _world->_solver.SetBounciness(_body, Bounciness());
}

float Collider2D::Bounciness() const {
  // The collider's own material wins over its rigidbody's.
  if (_sharedMaterial) return _sharedMaterial->bounciness;
  if (_rigidbody != nullptr && _rigidbody->sharedMaterial()) return _rigidbody->sharedMaterial()->bounciness;
  return 0.f;
}

Vec2 Collider2D::worldCenter() const {
  if (_world == nullptr) return {};
  const Vec2 centre = _world->_solver.Position(_body);
  return {centre.x, centre.y};
}

void Collider2D::ShapeChanged() {
  // While disabled nothing is placed here; OnEnable calls Place and so catches up.
  if (_world != nullptr && isActiveAndEnabled()) _world->Place(*this);
}

void Collider2D::OnEnable() {
  if (_world == nullptr) {
    _world = &PhysicsWorld::In(scene());
    _body = _world->CreateBodyFor({this, nullptr, &transform()});
  }
  _world->Follow(_body, true);
  _world->Place(*this);
  Rigidbody2D* rigidbody = gameObject().GetComponent<Rigidbody2D>();
  if (rigidbody != nullptr && rigidbody->isActiveAndEnabled()) rigidbody->Attach(*this);
}

void Collider2D::OnDisable() {
  if (_world == nullptr) return;
  if (_rigidbody != nullptr) _rigidbody->Detach(*this);
  // The body is kept, so the next OnEnable skips creation and reuses it.
  _world->_solver.SetEnabled(_body, false);
  _world->Follow(_body, false);
}

void Collider2D::OnDestroy() {
  if (_world == nullptr) return;
  if (_rigidbody != nullptr) _rigidbody->Detach(*this);
  _world->DestroyBody(_body);
  // With the world null, a repeated call returns early.
  _world = nullptr;
  _body = {};
}

}  // namespace vellomar
