#pragma once

#include <vector>

#include "framework/core/vec.h"
#include "platform/physics/body_id.h"
#include "platform/physics/contact.h"
#include "platform/physics/index_set.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_solver.h"
#include "platform/scene/frame_system.h"
#include "platform/scene/fwd.h"

namespace vellomar {

class Collider2D;
class Rigidbody2D;

// The physics of one scene: a PhysicsSolver whose bodies follow the scene's colliders and rigid
// bodies. Each fixed step it reads the Transforms that changed (their `hasChanged` flag, which it
// clears), steps, writes the positions of the bodies that moved back into their Transforms, and
// after the step calls OnCollisionEnter2D / OnTriggerEnter2D on both objects of every new contact.
// A contact whose receiving object became inactive meanwhile is not delivered to it.
// A contact is reported per pair and step: a block hit by two balls in one step gets two
// OnCollisionEnter2D calls, one from each ball, so whatever reacts to a hit (removing the
// block) must act once however many balls hit it.
class PhysicsWorld final : public IFrameSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The scene's world, made and hooked to its frame loop on first use.
  static PhysicsWorld& In(Scene& scene);

  PhysicsSolver& solver() { return _solver; }
  const PhysicsSolver& solver() const { return _solver; }

  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);
  // Layers 0..31; other numbers are refused with a log line.
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask);

  // Brings every body whose Transform changed to where the Transform is now.
  void SyncTransforms();

  void FixedStep(float fixedDeltaTime) override;
  void AfterFixedStep() override;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;

  struct Owner {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // a rigid body without a collider moves a body of its own
    Transform* transform = nullptr;    // kept here: the step looks at thousands of them
  };

  BodyId CreateBodyFor(Owner owner);
  void DestroyBody(BodyId body);
  void Follow(BodyId body, bool follow);
  void Place(Collider2D& collider);
  void Place(Rigidbody2D& rigidbody);
  // Inline: asked twice for every contact of the step.
  Collider2D* ColliderOf(BodyId body) const {
    return _solver.IsValid(body) && body.index < _owners.size() ? _owners[body.index].collider : nullptr;
  }
  void WriteBack();
  void Dispatch();

  Scene& _scene;
  PhysicsSolver _solver;
  std::vector<Owner> _owners;  // by body slot
  IndexSet _following;         // enabled bodies that follow a Transform
  std::vector<Contact> _dispatching;
};

}  // namespace vellomar
