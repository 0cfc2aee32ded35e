/*
 * Builds the list of bodies that both physics engines step, and the moves they share between
 * steps. MatchBodies starts a real match, adds the balls, and has CopyBodies turn the scene's
 * colliders into plain boxes and circles; Arrange then sorts the blocks of such a copy to suit the
 * scene being measured. BallSpawner and PaddlePathX work from the play area's limits in that copy,
 * so AddArea must have filled them in first.
 */
#include "physics_scene.h"

#include "bench_game.h"
#include "game/match/block_entity.h"
#include "game/match/match_service.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

namespace vellomar {
namespace {

// How fast a finger carries the paddle, world units per second.
constexpr float kFingerSpeed = 12.f;
constexpr float kStep = 1.f / 60.f;

// The offset is scaled but not turned, so the result holds for colliders whose Transform has no
// rotation.
Vec2 CentreOf(const Collider2D& collider) {
  const Vec3 position = collider.transform().position();
  const Vec3 scale = collider.transform().lossyScale();
  return {position.x + collider.offset().x * scale.x, position.y + collider.offset().y * scale.y};
}

bool InWorld(const Collider2D& collider) {
  return collider.enabled() && collider.gameObject().activeInHierarchy() && !collider.isTrigger();
}

void AddArea(SceneBodies& bodies, const PlayArea& area) {
  bodies.left = area.left;
  bodies.right = area.right;
  bodies.paddleY = area.paddleY;
  bodies.gridBottom = area.gridBottom;
  bodies.deadZoneY = area.deadZoneY;
}

}  // namespace

SceneBodies Arrange(SceneBodies bodies, SceneKind kind) {
  // The blocks must join the walls before the next line clears them. Only Breaking keeps its block
  // list; NoBlocks drops the blocks without copying them.
  if (kind == SceneKind::StandingGrid)
    bodies.walls.insert(bodies.walls.end(), bodies.blocks.begin(), bodies.blocks.end());
  if (kind != SceneKind::Breaking) bodies.blocks.clear();
  return bodies;
}

SceneBodies CopyBodies(const Scene& scene) {
  SceneBodies bodies;
  for (const BoxCollider2D* box : scene.FindObjectsOfType<BoxCollider2D>()) {
    if (!InWorld(*box)) continue;
    const Vec3 scale = box->transform().lossyScale();
    // A mirrored Transform has a negative scale, and half extents must not be: size 2 at scale
    // -0.5 gives 0.5.
    const SceneBox copy{
        CentreOf(*box),
        {std::fabs(box->size().x * scale.x) * 0.5f, std::fabs(box->size().y * scale.y) * 0.5f}};
    const Rigidbody2D* rigidbody = box->attachedRigidbody();
    const BlockEntity* block = box->gameObject().GetComponent<BlockEntity>();
    // The kinematic test comes first, so such a box becomes the paddle whatever else it carries,
    // and a later one would replace it. Boxes without a BlockEntity end up as walls, beside the
    // indestructible blocks.
    if (rigidbody != nullptr && rigidbody->bodyType() == RigidbodyType2D::Kinematic) {
      bodies.paddle = copy;
    } else if (block != nullptr && block->Type() != ElementType::Indestructable) {
      bodies.blocks.push_back(copy);
    } else {
      bodies.walls.push_back(copy);
    }
  }
  for (const CircleCollider2D* circle : scene.FindObjectsOfType<CircleCollider2D>()) {
    const Rigidbody2D* rigidbody = circle->attachedRigidbody();
    if (!InWorld(*circle) || rigidbody == nullptr) continue;
    bodies.balls.push_back({CentreOf(*circle), rigidbody->velocity(),
                            circle->radius() * std::fabs(circle->transform().lossyScale().x),
                            rigidbody->gravityScale()});
  }
  return bodies;
}

SceneBodies MatchBodies(int balls) {
  BenchGame play;
  MatchService& match = play.Match();
  match.LoadMatch(0, BenchGame::kFullGridLevel);
  // The first frames lay the play area and the panel out; the grid's appearing effects run out.
  play.Loop().RunFrames(1);
  while (play.EffectsRunning() > 0) play.Loop().RunFrames(1);
  match.DispatchInputSubmit(0.5f);
  SceneBodies area;
  AddArea(area, play.Area());
  BallSpawner spawner(area);
  // The submit above launches the first ball, so counting starts at 1: asking for 512 makes 511
  // here.
  for (int i = 1; i < balls; ++i) {
    const BallSpawn spawn = spawner.Next();
    // CreateBall takes direction and speed apart. The spawner's speeds start at 7, so the division
    // is never by zero.
    const float speed = spawn.velocity.Length();
    match.CreateBall({spawn.position.x, spawn.position.y, 0.f},
                     {spawn.velocity.x / speed, spawn.velocity.y / speed, 0.f}, speed, 0.f);
  }
  SceneBodies bodies = CopyBodies(play.GetScene());
  // CopyBodies leaves the limits at zero, so they are added before the copy goes out.
  AddArea(bodies, play.Area());
  return bodies;
}

BallSpawner::BallSpawner(const SceneBodies& bodies)
    : _x(bodies.left + 0.2f, bodies.right - 0.2f),
      _y(bodies.paddleY + 0.5f, bodies.gridBottom - 0.2f),
      _angle(15.f, 165.f),
      _speed(7.f, 12.6f) {}

BallSpawn BallSpawner::Next() {
  // Each draw is its own statement, which fixes the order in which the seeded generator is used;
  // reordering them would change every spawned ball.
  const float x = _x(_random);
  const float y = _y(_random);
  const float angle = _angle(_random) * 3.14159265f / 180.f;
  const float speed = _speed(_random);
  return {{x, y}, {std::cos(angle) * speed, std::sin(angle) * speed}};
}

float PaddlePathX(const SceneBodies& bodies, int step) {
  const float half = bodies.paddle ? bodies.paddle->half.x : 0.f;
  const float centre = (bodies.left + bodies.right) * 0.5f;
  // The floor keeps the division below defined when the paddle is as wide as the area. With walls
  // at -5 and 5 and a half width of 1, reach is 4: step 1 moves the paddle about 0.2 from the
  // centre, and a full swing takes about 126 steps.
  const float reach = std::max((bodies.right - bodies.left) * 0.5f - half, 1e-3f);
  return centre + reach * std::sin(kFingerSpeed * kStep * static_cast<float>(step) / reach);
}

}  // namespace vellomar
