#pragma once

// The bodies of a match's physics, copied out of the real game's play scene, so that our solver
// and Box2D 2.4 step the very same bodies: the walls on the safe area's edges, the 44 x 44 grid of
// blocks where the level's panel lays them out, the paddle, and balls in play at the match's size
// and speeds. Both engines then keep to the same rules between steps: the paddle follows one path,
// a block a ball touched is taken out after the step, the breakable blocks are laid out again when
// they run low, and a ball that fell to the dead zone comes back as a new one.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "framework/core/vec.h"
#include "platform/scene/fwd.h"

namespace vellomar {

struct SceneBox {
  Vec2 centre;
  Vec2 half;
};

struct SceneBall {
  Vec2 centre;
  Vec2 velocity;
  float radius = 0.f;
  float gravityScale = 0.f;
};

struct SceneBodies {
  std::vector<SceneBox> walls;   // static boxes that never break: walls and indestructible blocks
  std::vector<SceneBox> blocks;  // blocks that break when a ball touches them
  std::optional<SceneBox> paddle;
  std::vector<SceneBall> balls;
  float left = 0.f, right = 0.f;  // where the walls stand
  float paddleY = 0.f;
  float gridBottom = 0.f;
  float deadZoneY = 0.f;
};

// The three scenes the physics is measured in, all with the paddle moving.
enum class SceneKind {
  NoBlocks = 0,      // the walls, the paddle and the balls
  StandingGrid = 1,  // the full grid, every block standing through every step
  Breaking = 2,      // the full grid, every block a ball hits broken after the step
};

// The match's bodies arranged as the scene asks.
SceneBodies Arrange(SceneBodies bodies, SceneKind kind);

// Every active, solid collider of the scene as it stands now (a collider made since the last step
// is where its Transform is). Triggers (power-ups, the dead zone) are left out.
SceneBodies CopyBodies(const Scene& scene);

// The play scene of the real game with `balls` balls in play among the full grid of ordinary
// blocks, the first ball launched from the paddle and the others put between the paddle and the
// grid as the game makes them; copied, and the game closed again.
SceneBodies MatchBodies(int balls);

// Where new balls start, and how they leave: from just above the paddle to just below the grid,
// upwards at the speeds the ball's limits keep them to. One seed, so every run makes the same.
struct BallSpawn {
  Vec2 position;
  Vec2 velocity;
};
class BallSpawner {
 public:
  explicit BallSpawner(const SceneBodies& bodies);
  BallSpawn Next();

 private:
  std::mt19937 _random{7};
  std::uniform_real_distribution<float> _x, _y, _angle, _speed;
};

// The paddle's centre after `step` steps: dragged from wall to wall and back at a finger's pace.
float PaddlePathX(const SceneBodies& bodies, int step);

// Whether a ball's shape reaches into a box (a block laid out on a ball stays out).
inline bool BallInBox(Vec2 centre, float radius, const SceneBox& box) {
  const float dx = std::max(std::fabs(centre.x - box.centre.x) - box.half.x, 0.f);
  const float dy = std::max(std::fabs(centre.y - box.centre.y) - box.half.y, 0.f);
  return dx * dx + dy * dy < radius * radius;
}

}  // namespace vellomar
