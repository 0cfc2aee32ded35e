/*
 * Keeps the motion of a rigid body in one solver body at a time: that of its first collider, the
 * lead, or a body of its own when no collider is attached. Attach and Detach pass that role along,
 * and UseOwnBody takes over when the last collider leaves an active object. While enabled, the
 * solver holds the current velocity; _velocity carries it across handovers and disabled spells.
 * _world is set by OnEnable, so the setters store their value first and reach the solver only once
 * it exists.
 */
#include "platform/physics/rigidbody_2d.h"

#include <algorithm>

#include "framework/core/log.h"
#include "framework/core/vec.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace vellomar {
namespace {

BodyKind KindOf(RigidbodyType2D type) {
  if (type == RigidbodyType2D::Dynamic) return BodyKind::Dynamic;
  if (type == RigidbodyType2D::Kinematic) return BodyKind::Kinematic;
  return BodyKind::Static;
}

}  // namespace

// Takes the live velocity through velocity(), since the other's _velocity may lag behind the
// solver. World, colliders and own body keep their defaults, so the copy joins the physics through
// its own OnEnable.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Cloneable(other),
      _bodyType(other._bodyType),
      _velocity(other.velocity()),
      _gravityScale(other._gravityScale),
      _sharedMaterial(other._sharedMaterial) {}

// The result can be an invalid id while nothing is attached and no own body was made; velocity()
// checks for that.
BodyId Rigidbody2D::LeadBody() const { return _colliders.empty() ? _ownBody : _colliders.front()->_body; }

Vec2 Rigidbody2D::velocity() const {
  const BodyId lead = LeadBody();
  if (_world != nullptr && isActiveAndEnabled() && _world->_solver.IsValid(lead)) {
    return _world->_solver.Velocity(lead);
  }
  return _velocity;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  _velocity = velocity;
  if (_world == nullptr) return;
  PhysicsSolver& solver = _world->_solver;
  if (!_colliders.empty()) solver.SetVelocity(_colliders.front()->_body, velocity);
  // The own body outlives a switch to a collider, so both bodies can exist at once and both get
  // the value.
  if (solver.IsValid(_ownBody)) solver.SetVelocity(_ownBody, velocity);
}

void Rigidbody2D::SetGravityScale(float scale) {
  _gravityScale = scale;
  if (_world == nullptr) return;
  PhysicsSolver& solver = _world->_solver;
  if (!_colliders.empty()) solver.SetGravityScale(_colliders.front()->_body, scale);
  if (solver.IsValid(_ownBody)) solver.SetGravityScale(_ownBody, scale);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  _velocity = velocity();
  _bodyType = type;
  if (_world == nullptr) return;
  PhysicsSolver& solver = _world->_solver;
  if (!_colliders.empty()) solver.SetKind(_colliders.front()->_body, KindOf(type));
  if (solver.IsValid(_ownBody)) solver.SetKind(_ownBody, KindOf(type));
}

void Rigidbody2D::SetSharedMaterial(std::shared_ptr<const PhysicsMaterial2D> material) {
  _sharedMaterial = std::move(material);
  if (_world == nullptr) return;
  // Waiting colliders are updated too, because Detach does not set bounciness again when it makes
  // one the lead.
  for (Collider2D* collider : _colliders)
    _world->_solver.SetBounciness(collider->_body, collider->Bounciness());
}

void Rigidbody2D::OnEnable() {
  _world = &PhysicsWorld::In(scene());
  // Walked in place: a pooled ball is activated often during play and must not allocate.
  const GameObject& object = gameObject();
  for (int i = 0; i < object.componentCount(); ++i) {
    auto* collider = dynamic_cast<Collider2D*>(&object.GetComponentAt(i));
    if (collider != nullptr && collider->isActiveAndEnabled()) Attach(*collider);
  }
  if (_colliders.empty()) UseOwnBody();
}

void Rigidbody2D::OnDisable() {
  _velocity = velocity();
  while (!_colliders.empty()) Detach(*_colliders.back());
  if (_world != nullptr && _world->_solver.IsValid(_ownBody)) {
    _world->_solver.SetEnabled(_ownBody, false);
    _world->Follow(_ownBody, false);
  }
}

void Rigidbody2D::OnDestroy() {
  // Disabling only switches the own body off for reuse; it is given up here.
  if (_world != nullptr) _world->DestroyBody(_ownBody);
  _ownBody = {};
}

void Rigidbody2D::UseOwnBody() {
  PhysicsSolver& solver = _world->_solver;
  if (!solver.IsValid(_ownBody)) _ownBody = _world->CreateBodyFor({nullptr, this, &transform()});
  solver.SetKind(_ownBody, KindOf(_bodyType));
  solver.SetGravityScale(_ownBody, _gravityScale);
  solver.SetVelocity(_ownBody, _velocity);
  solver.SetEnabled(_ownBody, true);
  _world->Follow(_ownBody, true);
  _world->Place(*this);
}

void Rigidbody2D::Attach(Collider2D& collider) {
  if (std::find(_colliders.begin(), _colliders.end(), &collider) != _colliders.end()) return;
  PhysicsSolver& solver = _world->_solver;
  const bool lead = _colliders.empty();
  if (!lead && !_warnedColliders) {
    _warnedColliders = true;
    Log::Warning("Rigidbody2D of \"" + gameObject().name() +
                 "\" has more than one collider: only the first takes part in the physics");
  }
  // The own body hands its motion over to the first collider.
  if (lead && solver.IsValid(_ownBody) && solver.Enabled(_ownBody)) {
    // An own body falling at (0, -3) leaves (0, -3) in _velocity, which the collider's body
    // receives below.
    _velocity = solver.Velocity(_ownBody);
    solver.SetEnabled(_ownBody, false);
    _world->Follow(_ownBody, false);
  }
  _colliders.push_back(&collider);
  collider._rigidbody = this;
  collider._leads = lead;
  const BodyId body = collider._body;
  // Shapes of one body never meet each other; the others wait until they lead.
  if (!lead) solver.SetEnabled(body, false);
  solver.SetKind(body, lead ? KindOf(_bodyType) : BodyKind::Static);
  solver.SetGravityScale(body, _gravityScale);
  solver.SetVelocity(body, lead ? _velocity : Vec2{});
  solver.SetBounciness(body, collider.Bounciness());
}

void Rigidbody2D::Detach(Collider2D& collider) {
  const auto it = std::find(_colliders.begin(), _colliders.end(), &collider);
  if (it == _colliders.end()) return;
  PhysicsSolver& solver = _world->_solver;
  // Read before the body is reset to a static one at rest below; the next lead or the own body
  // starts from this value.
  if (it == _colliders.begin()) _velocity = solver.Velocity(collider._body);
  _colliders.erase(it);
  // Unlinked before Bounciness() is asked below, so the collider answers as one without a rigid
  // body.
  collider._rigidbody = nullptr;
  collider._leads = true;
  solver.SetKind(collider._body, BodyKind::Static);
  solver.SetVelocity(collider._body, {});
  solver.SetBounciness(collider._body, collider.Bounciness());
  if (!_colliders.empty()) {
    Collider2D& next = *_colliders.front();
    next._leads = true;
    solver.SetKind(next._body, KindOf(_bodyType));
    solver.SetVelocity(next._body, _velocity);
    _world->Place(next);
  } else if (isActiveAndEnabled()) {
    UseOwnBody();  // still moving, now without a shape
  }
}

}  // namespace vellomar
