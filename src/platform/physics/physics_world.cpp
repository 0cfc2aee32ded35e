/*
 * Keeps the scene's transforms and the solver's bodies in step. A fixed step copies in the
 * transforms the game has changed, runs the solver and writes the moved bodies back; the contacts
 * go out to the game objects afterwards. The owner table, indexed by body slot, leads from a
 * solver body back to its components. Both directions of copying clear the transform's changed
 * flag, so that flag marks only what was changed from outside since.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "framework/core/vec.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

namespace vellomar {
namespace {

bool ValidLayers(int layer1, int layer2) { return LayerMatrix::Valid(layer1) && LayerMatrix::Valid(layer2); }

std::string LayerError(int layer1, int layer2) {
  return "Physics2D: layers must be 0 to 31, got " + std::to_string(layer1) + " and " +
         std::to_string(layer2);
}

// How far a turn lies from the nearest half turn (a box turned by 180 degrees is the same box);
// editors leave -0.0001 and 179.9999 behind, hence the tolerance of the caller.
float AwayFromHalfTurns(float degrees) {
  // 359.9999 leaves a rest of 179.9999 and gives about 0.0001, while 270 leaves 90 and gives 90,
  // the largest result there is.
  const float rest = std::fmod(std::fabs(degrees), 180.f);
  return std::min(rest, 180.f - rest);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : _scene(scene) {
  // The scene is handed a reference to this object, so the destructor has to take it back.
  _scene.AddFrameSystem(*this, FrameOrder::Physics);
}

PhysicsWorld::~PhysicsWorld() { _scene.RemoveFrameSystem(*this); }

// The world is made on first request, and later calls for the same scene find that one.
PhysicsWorld& PhysicsWorld::In(Scene& scene) {
  if (PhysicsWorld* world = scene.GetSystem<PhysicsWorld>()) return *world;
  return scene.AddSystem<PhysicsWorld>(scene);
}

Vec2 PhysicsWorld::gravity() const { return _solver.Gravity(); }
void PhysicsWorld::SetGravity(Vec2 gravity) { _solver.SetGravity(gravity); }

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  VM_FAIL_COND_MSG(!ValidLayers(layer1, layer2), LayerError(layer1, layer2));
  _solver.SetLayerCollision(layer1, layer2, !ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
  // Layers out of range are reported and read as not ignored.
  VM_FAIL_COND_V_MSG(!ValidLayers(layer1, layer2), false, LayerError(layer1, layer2));
  return !_solver.Layers().Collide(layer1, layer2);
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  // Bodies moved by the game since the last step are met where they are now.
  SyncTransforms();
  RaycastHit hit;
  RaycastHit2D result;
  // The cast keeps the bits as they are, so a mask of -1 selects all 32 layers. A miss returns the
  // default result.
  if (!_solver.Raycast(origin, direction, distance, static_cast<uint32_t>(layerMask), hit)) {
    return result;
  }
  result.collider = ColliderOf(hit.body);
  result.point = hit.point;
  result.normal = hit.normal;
  result.distance = hit.distance;
  return result;
}

BodyId PhysicsWorld::CreateBodyFor(Owner owner) {
  // Disabled until its owner has placed and shaped it.
  BodyDef def;
  def.enabled = false;
  const BodyId body = _solver.CreateBody(def);
  // The table only grows, and a reused slot overwrites its old entry: a body with index 7 needs a
  // size of 8.
  if (_owners.size() <= body.index) _owners.resize(body.index + 1);
  _owners[body.index] = owner;
  return body;
}

void PhysicsWorld::DestroyBody(BodyId body) {
  if (!_solver.IsValid(body)) return;
  // Following and owner are keyed by slot alone, without the generation, so both are cleared
  // before the solver may give the slot to a new body.
  _following.Erase(body.index);
  _owners[body.index] = {};
  _solver.DestroyBody(body);
}

void PhysicsWorld::Follow(BodyId body, bool follow) {
  if (!_solver.IsValid(body)) return;
  if (follow) {
    _following.Insert(body.index);
  } else {
    _following.Erase(body.index);
  }
}

void PhysicsWorld::Place(Collider2D& collider) {
  Transform& transform = collider.transform();
  const BodyId body = collider._body;
  // Circles turn freely; boxes stay axis-aligned.
  const bool turned = collider.AxisAligned() && AwayFromHalfTurns(transform.rotation()) > 0.01f;
  // The last verdict is remembered, so the warning comes once when a collider becomes turned and
  // not at every placement.
  if (turned != collider._refused) {
    collider._refused = turned;
    if (turned) {
      Log::Warning("Collider2D of \"" + collider.gameObject().name() + "\" is turned by " +
                   std::to_string(transform.rotation()) +
                   " degrees: colliders are axis-aligned, so it is left out of the physics world");
    }
  }
  // This runs for a turned collider too, because its body may have been enabled until now.
  _solver.SetEnabled(body, !turned && collider._leads && collider.isActiveAndEnabled());
  // Cleared before the early return, otherwise a refused collider would be placed again at every
  // sync though nothing had changed.
  transform.SetHasChanged(false);
  if (turned) return;
  const Vec3 position = transform.position();
  const Vec3 scale = transform.lossyScale();
  // The offset is taken through the transform and kept for WriteBack, which subtracts it again: an
  // object at x 3 with an offset of 0.5 has its body at 3.5, and a body that ends at 4.5 puts the
  // object at 4.
  const Vec3 offset = transform.TransformVector(Vec3(collider._offset));
  collider._placedOffset = {offset.x, offset.y};
  collider._placedZ = position.z;
  // A mirrored object has a negative scale; the absolute value keeps the shape's size positive.
  collider.ApplyShape(_solver, body, {std::fabs(scale.x), std::fabs(scale.y)});
  _solver.SetPosition(body, {position.x + offset.x, position.y + offset.y});
  _solver.SetLayer(body, collider.gameObject().layer());
  _solver.SetTrigger(body, collider._isTrigger);
  _solver.SetBounciness(body, collider.Bounciness());
}

// For a rigid body's own body only the position is handed over; z stays with the transform, where
// WriteBack reads it again.
void PhysicsWorld::Place(Rigidbody2D& rigidbody) {
  Transform& transform = rigidbody.transform();
  const Vec3 position = transform.position();
  _solver.SetPosition(rigidbody._ownBody, {position.x, position.y});
  transform.SetHasChanged(false);
}

void PhysicsWorld::SyncTransforms() {
  for (const uint32_t slot : _following.Items()) {
    const Owner& owner = _owners[slot];
    if (!owner.transform->hasChanged()) continue;
    if (owner.collider != nullptr) {
      Place(*owner.collider);
    } else {
      Place(*owner.rigidbody);
    }
  }
}

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
  // Syncing comes first so that the step starts from where the game put things, and so that
  // writing back does not overwrite those changes.
  SyncTransforms();
  _solver.Step(fixedDeltaTime);
  WriteBack();
}

void PhysicsWorld::WriteBack() {
  for (const BodyId body : _solver.Moved()) {
    if (!_solver.IsValid(body)) continue;
    const Owner& owner = _owners[body.index];
    const Vec2 centre = _solver.Position(body);
    Transform& transform = *owner.transform;
    if (owner.collider != nullptr) {
      const Collider2D& collider = *owner.collider;
      // Only the collider that stands for a rigid body moves its object.
      if (!collider._leads) continue;
      transform.SetPosition(
          {centre.x - collider._placedOffset.x, centre.y - collider._placedOffset.y, collider._placedZ});
    } else if (owner.rigidbody != nullptr) {
      transform.SetPosition({centre.x, centre.y, transform.position().z});
    }
    // Without this the next sync would take the solver's own motion for a move by the game and
    // place the body again.
    transform.SetHasChanged(false);
  }
}

void PhysicsWorld::AfterFixedStep() { Dispatch(); }

void PhysicsWorld::Dispatch() {
  // Callbacks may change the world (break blocks, return balls to their pool): work on a copy.
  const auto contacts = _solver.Contacts();
  // As much room as the solver's lists, so a step with more contacts than before allocates nothing.
  _dispatching.reserve(_solver.ContactCapacity());
  _dispatching.assign(contacts.begin(), contacts.end());
  for (const Contact& contact : _dispatching) {
    // Owners are looked up anew for each contact, since an earlier callback may have destroyed a
    // body; a contact lacking a collider on either side is dropped.
    Collider2D* a = ColliderOf(contact.a);
    Collider2D* b = ColliderOf(contact.b);
    if (a == nullptr || b == nullptr) continue;
    if (contact.trigger) {
      if (a->isActiveAndEnabled()) a->gameObject().SendTriggerEnter2D(*b);
      // Asked only now, because the callback just sent may have disabled this collider.
      if (b->isActiveAndEnabled()) b->gameObject().SendTriggerEnter2D(*a);
      continue;
    }
    if (a->isActiveAndEnabled()) {
      const Collision2D collision(*b, *a, {contact.point, contact.normal}, contact.relativeVelocity);
      a->gameObject().SendCollisionEnter2D(collision);
    }
    if (b->isActiveAndEnabled()) {
      // The second side sees the same contact mirrored: a normal of (0, 1) becomes (0, -1), and
      // the relative velocity changes sign with it.
      const Collision2D collision(*a, *b, {contact.point, -contact.normal}, -contact.relativeVelocity);
      b->gameObject().SendCollisionEnter2D(collision);
    }
  }
}

}  // namespace vellomar
