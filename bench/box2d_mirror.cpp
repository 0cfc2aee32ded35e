/*
 * Copies a scene's boxes and balls into a Box2D world and plays on with them. During a step the
 * contact listener only queues the marked blocks it sees touched; Step disables them once the
 * world has finished stepping. BetweenSteps, meant to run between two calls of Step, puts broken
 * blocks back and restarts fallen balls. The body's user data carries the state they share:
 * kStandingBlock while a block stands, 0 once it is broken.
 */
#include "box2d_mirror.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "support/box2d_reference.h"

namespace vellomar {
namespace {

constexpr float kStep = 1.f / 60.f;
constexpr uintptr_t kStandingBlock = 1;

}  // namespace

void Box2DMirror::BreakListener::BeginContact(b2Contact* contact) {
  ++begun;
  for (b2Body* body : {contact->GetFixtureA()->GetBody(), contact->GetFixtureB()->GetBody()}) {
    // The mark is cleared only after the step, so a block touched twice within one step is queued
    // twice.
    if (body->GetUserData().pointer == kStandingBlock) hit.push_back(body);
  }
}

Box2DMirror::Box2DMirror(const Scene& scene, float deadZoneY, Spawner spawner)
    : Box2DMirror(CopyBodies(scene), deadZoneY, std::move(spawner)) {}

Box2DMirror::Box2DMirror(const SceneBodies& bodies, float deadZoneY, Spawner spawner)
    : _deadZoneY(deadZoneY), _spawner(std::move(spawner)) {
  _world.SetContinuousPhysics(true);
  _world.SetContactListener(&_listener);
  for (const SceneBox& wall : bodies.walls)
    AddBox2DBox(_world, {wall.centre.x, wall.centre.y}, {wall.half.x, wall.half.y});
  for (const SceneBox& box : bodies.blocks) {
    b2Body* body = AddBox2DBox(_world, {box.centre.x, box.centre.y}, {box.half.x, box.half.y});
    body->GetUserData().pointer = kStandingBlock;
    _blocks.push_back(body);
  }
  _standing = static_cast<int>(_blocks.size());
  if (bodies.paddle) {
    _paddle = AddBox2DBox(_world, {bodies.paddle->centre.x, bodies.paddle->centre.y},
                          {bodies.paddle->half.x, bodies.paddle->half.y});
    _paddle->SetType(b2_kinematicBody);
    _paddleY = bodies.paddle->centre.y;
  }
  // Balls collide with the boxes' category only, as the ball layer ignores itself.
  for (const SceneBall& ball : bodies.balls) {
    _balls.push_back(AddBox2DBall(_world, {ball.centre.x, ball.centre.y}, {ball.velocity.x, ball.velocity.y},
                                  ball.radius, ball.gravityScale, 0x0001));
  }
}

void Box2DMirror::Step(float paddleX) {
  // The speed that covers the remaining distance in one step: from x 1.0 to 1.1 it is 0.1 * 60 = 6
  // units per second. Moving by velocity lets the solver see the paddle's motion when it meets a
  // ball.
  if (_paddle != nullptr) _paddle->SetLinearVelocity({(paddleX - _paddle->GetPosition().x) / kStep, 0.f});
  _world.Step(kStep, 8, 3);
  for (b2Body* block : _listener.hit) {
    // Skips the second entry of a block queued twice, so the counts change once per block.
    if (block->GetUserData().pointer != kStandingBlock) continue;
    block->GetUserData().pointer = 0;
    block->SetEnabled(false);
    --_standing;
    ++_broken;
  }
  _listener.hit.clear();
  // Puts the paddle exactly on its target, so rounding in the integrated move doesn't build up
  // over many steps.
  if (_paddle != nullptr) _paddle->SetTransform({paddleX, _paddleY}, 0.f);
}

namespace {

// Whether a ball's shape reaches into a box.
class BallInBoxQuery final : public b2QueryCallback {
 public:
  explicit BallInBoxQuery(const b2AABB& box)
      : _box{{(box.lowerBound.x + box.upperBound.x) * 0.5f, (box.lowerBound.y + box.upperBound.y) * 0.5f},
             {(box.upperBound.x - box.lowerBound.x) * 0.5f, (box.upperBound.y - box.lowerBound.y) * 0.5f}} {}
  // Returning true continues the query, false ends it: other body types are passed over, and the
  // first ball inside the box settles the answer.
  bool ReportFixture(b2Fixture* fixture) override {
    if (fixture->GetBody()->GetType() != b2_dynamicBody) return true;
    const b2Vec2 centre = fixture->GetBody()->GetPosition();
    found = BallInBox({centre.x, centre.y}, fixture->GetShape()->m_radius, _box);
    return !found;
  }
  bool found = false;

 private:
  SceneBox _box;
};

}  // namespace

void Box2DMirror::BetweenSteps(float relayShare) {
  // The comparison is strict: with 1936 blocks and a share of 0.5, 968 standing changes nothing
  // and 967 brings the grid back. Without blocks it is never true.
  if (static_cast<float>(_standing) < relayShare * static_cast<float>(_blocks.size())) {
    // A block laid out on a ball breaks at once in the game (the ball is pushed out and hits it);
    // here it stays out, which is the same, and spares Box2D a start in overlap.
    for (b2Body* block : _blocks) {
      if (block->GetUserData().pointer == kStandingBlock) continue;
      b2AABB box;
      // A disabled body has no proxies in the broad phase, so its bounds are computed from the
      // shape and transform.
      block->GetFixtureList()->GetShape()->ComputeAABB(&box, block->GetTransform(), 0);
      BallInBoxQuery query(box);
      _world.QueryAABB(&query, box);
      if (query.found) continue;
      block->GetUserData().pointer = kStandingBlock;
      block->SetEnabled(true);
      ++_standing;
    }
  }
  for (b2Body* ball : _balls) {
    // A ball exactly at the dead zone's height counts as lost. The spawner is called once per lost
    // ball and must not be empty.
    if (ball->GetPosition().y > _deadZoneY) continue;
    const Spawn spawn = _spawner();
    ball->SetTransform({spawn.position.x, spawn.position.y}, 0.f);
    ball->SetLinearVelocity({spawn.velocity.x, spawn.velocity.y});
  }
}

}  // namespace vellomar
