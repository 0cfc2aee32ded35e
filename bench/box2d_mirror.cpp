#include "box2d_mirror.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/match/block_entity.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "support/box2d_reference.h"

namespace vellomar {
namespace {

constexpr float kStep = 1.f / 60.f;
constexpr uintptr_t kStandingBlock = 1;

// Where the collider's shape is centred now: a collider made since the last step has not been
// placed by the physics yet.
Vec2 CentreOf(const Collider2D& collider) {
  const Vec3 position = collider.transform().position();
  const Vec3 scale = collider.transform().lossyScale();
  return {position.x + collider.offset().x * scale.x, position.y + collider.offset().y * scale.y};
}

bool InWorld(const Collider2D& collider) {
  return collider.enabled() && collider.gameObject().activeInHierarchy() && !collider.isTrigger();
}

}  // namespace

void Box2DMirror::BreakListener::BeginContact(b2Contact* contact) {
  for (b2Body* body : {contact->GetFixtureA()->GetBody(), contact->GetFixtureB()->GetBody()}) {
    if (body->GetUserData().pointer == kStandingBlock) hit.push_back(body);
  }
}

Box2DMirror::Box2DMirror(const Scene& scene, float deadZoneY, Spawner spawner)
    : _deadZoneY(deadZoneY), _spawner(std::move(spawner)) {
  _world.SetContinuousPhysics(true);
  _world.SetContactListener(&_listener);
  for (const BoxCollider2D* box : scene.FindObjectsOfType<BoxCollider2D>()) {
    if (!InWorld(*box)) continue;
    const Vec3 scale = box->transform().lossyScale();
    const Vec2 half{std::fabs(box->size().x * scale.x) * 0.5f, std::fabs(box->size().y * scale.y) * 0.5f};
    const Vec2 centre = CentreOf(*box);
    b2Body* body = AddBox2DBox(_world, {centre.x, centre.y}, {half.x, half.y});
    const Rigidbody2D* rigidbody = box->attachedRigidbody();
    if (rigidbody != nullptr && rigidbody->bodyType() == RigidbodyType2D::Kinematic) {
      body->SetType(b2_kinematicBody);
      _paddle = body;
      _paddleY = centre.y;
    } else if (const BlockEntity* block = box->gameObject().GetComponent<BlockEntity>();
               block != nullptr && block->Type() != ElementType::Indestructable) {
      body->GetUserData().pointer = kStandingBlock;
      _blocks.push_back(body);
    }
  }
  _standing = static_cast<int>(_blocks.size());
  for (const CircleCollider2D* circle : scene.FindObjectsOfType<CircleCollider2D>()) {
    const Rigidbody2D* rigidbody = circle->attachedRigidbody();
    if (!InWorld(*circle) || rigidbody == nullptr) continue;
    const Vec2 centre = CentreOf(*circle);
    const Vec2 velocity = rigidbody->velocity();
    const float radius = circle->radius() * std::fabs(circle->transform().lossyScale().x);
    // Balls collide with the boxes' category only, as the ball layer ignores itself.
    _balls.push_back(AddBox2DBall(_world, {centre.x, centre.y}, {velocity.x, velocity.y}, radius,
                                  rigidbody->gravityScale(), 0x0001));
  }
}

void Box2DMirror::Step(float paddleX) {
  if (_paddle != nullptr) _paddle->SetLinearVelocity({(paddleX - _paddle->GetPosition().x) / kStep, 0.f});
  _world.Step(kStep, 8, 3);
  for (b2Body* block : _listener.hit) {
    if (block->GetUserData().pointer != kStandingBlock) continue;
    block->GetUserData().pointer = 0;
    block->SetEnabled(false);
    --_standing;
    ++_broken;
  }
  _listener.hit.clear();
  if (_paddle != nullptr) _paddle->SetTransform({paddleX, _paddleY}, 0.f);
}

// Whether a ball's shape reaches into a box.
class BallInBox final : public b2QueryCallback {
 public:
  explicit BallInBox(const b2AABB& box) : _box(box) {}
  bool ReportFixture(b2Fixture* fixture) override {
    if (fixture->GetBody()->GetType() != b2_dynamicBody) return true;
    const b2Vec2 centre = fixture->GetBody()->GetPosition();
    const float radius = fixture->GetShape()->m_radius;
    const b2Vec2 nearest{std::clamp(centre.x, _box.lowerBound.x, _box.upperBound.x),
                         std::clamp(centre.y, _box.lowerBound.y, _box.upperBound.y)};
    found = (centre - nearest).LengthSquared() < radius * radius;
    return !found;
  }
  bool found = false;

 private:
  b2AABB _box;
};

void Box2DMirror::BetweenSteps(float relayShare) {
  if (static_cast<float>(_standing) < relayShare * static_cast<float>(_blocks.size())) {
    // A block laid out on a ball breaks at once in the game (the ball is pushed out and hits it);
    // here it stays out, which is the same, and spares Box2D a start in overlap.
    for (b2Body* block : _blocks) {
      if (block->GetUserData().pointer == kStandingBlock) continue;
      b2AABB box;
      block->GetFixtureList()->GetShape()->ComputeAABB(&box, block->GetTransform(), 0);
      BallInBox query(box);
      _world.QueryAABB(&query, box);
      if (query.found) continue;
      block->GetUserData().pointer = kStandingBlock;
      block->SetEnabled(true);
      ++_standing;
    }
  }
  for (b2Body* ball : _balls) {
    if (ball->GetPosition().y > _deadZoneY) continue;
    const Spawn spawn = _spawner();
    ball->SetTransform({spawn.position.x, spawn.position.y}, 0.f);
    ball->SetLinearVelocity({spawn.velocity.x, spawn.velocity.y});
  }
}

}  // namespace vellomar
