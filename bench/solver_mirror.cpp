/*
 * Builds a solver world from the walls, blocks, paddle and balls of a scene and advances it in
 * fixed 1/60 s steps. The constructor also fills two lookups: body slot to block, and a grid of
 * block indices by position. Step uses the first to disable the blocks its contacts name;
 * BetweenSteps uses the second, through MarkCovered, to enable blocks again only where no ball is,
 * and then respawns fallen balls. Both keep _standing equal to the number of enabled blocks, so
 * any new place that enables or disables one must adjust it too.
 */
#include "solver_mirror.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vellomar {
namespace {

constexpr float kStep = 1.f / 60.f;
constexpr int kBallLayer = 8;

BodyDef BoxDef(const SceneBox& box, BodyKind kind) {
  BodyDef def;
  def.kind = kind;
  def.shape = ShapeKind::Box;
  def.position = box.centre;
  def.halfSize = box.half;
  return def;
}

}  // namespace

SolverMirror::SolverMirror(const SceneBodies& bodies, Spawner spawner)
    : _deadZoneY(bodies.deadZoneY), _spawner(std::move(spawner)) {
  _solver.SetLayerCollision(kBallLayer, kBallLayer, false);
  for (const SceneBox& wall : bodies.walls) _solver.CreateBody(BoxDef(wall, BodyKind::Static));
  for (const SceneBox& box : bodies.blocks) {
    const BodyId body = _solver.CreateBody(BoxDef(box, BodyKind::Static));
    // Slots of other bodies stay -1. If the walls took slots 0 to 2 and the first block slot 3,
    // the table would read -1, -1, -1, 0.
    if (_blockOf.size() <= body.index) _blockOf.resize(body.index + 1, -1);
    _blockOf[body.index] = static_cast<int32_t>(_blocks.size());
    _blocks.push_back({body, box});
  }
  _standing = static_cast<int>(_blocks.size());
  // Without blocks the grid has no bins, and ForEachBin must not run on it. BetweenSteps keeps to
  // that, since 0 < relayShare * 0 is false and MarkCovered is not called.
  if (!_blocks.empty()) {
    Vec2 low{INFINITY, INFINITY}, high{-INFINITY, -INFINITY};
    float extent = 0.f;
    for (const Block& block : _blocks) {
      low = {std::min(low.x, block.box.centre.x - block.box.half.x),
             std::min(low.y, block.box.centre.y - block.box.half.y)};
      high = {std::max(high.x, block.box.centre.x + block.box.half.x),
              std::max(high.y, block.box.centre.y + block.box.half.y)};
      extent = std::max({extent, block.box.half.x * 2.f, block.box.half.y * 2.f});
    }
    _binOrigin = low;
    _binSize = extent > 0.f ? extent : 1.f;
    // The extra bin takes the far edge: a span of 10 with bins of 2 gives 6, and the edge at 10
    // falls in bin 5.
    _binsX = static_cast<int>((high.x - low.x) / _binSize) + 1;
    _binsY = static_cast<int>((high.y - low.y) / _binSize) + 1;
    _bins.resize(static_cast<size_t>(_binsX) * _binsY);
    for (size_t i = 0; i < _blocks.size(); ++i) {
      const SceneBox& box = _blocks[i].box;
      ForEachBin(box.centre - box.half, box.centre + box.half,
                 [&](std::vector<int32_t>& bin) { bin.push_back(static_cast<int32_t>(i)); });
    }
  }
  if (bodies.paddle) {
    _paddle = _solver.CreateBody(BoxDef(*bodies.paddle, BodyKind::Kinematic));
    _paddleY = bodies.paddle->centre.y;
  }
  for (const SceneBall& ball : bodies.balls) {
    BodyDef def;
    def.kind = BodyKind::Dynamic;
    def.shape = ShapeKind::Circle;
    def.position = ball.centre;
    def.velocity = ball.velocity;
    def.radius = ball.radius;
    def.gravityScale = ball.gravityScale;
    def.bounciness = 1.f;
    def.layer = kBallLayer;
    _balls.push_back(_solver.CreateBody(def));
    _radius.push_back(ball.radius);
  }
}

void SolverMirror::Step(float paddleX) {
  if (!_paddle.IsNone()) _solver.SetPosition(_paddle, {paddleX, _paddleY});
  _solver.Step(kStep);
  _contacts += static_cast<int64_t>(_solver.Contacts().size());
  for (const Contact& contact : _solver.Contacts()) {
    for (const BodyId body : {contact.a, contact.b}) {
      // Skips bodies that are no block, and blocks already taken out: two balls hitting one block
      // in the same step give two contacts but lower _standing once.
      if (body.index >= _blockOf.size() || _blockOf[body.index] < 0 || !_solver.Enabled(body)) continue;
      _solver.SetEnabled(body, false);
      --_standing;
      ++_broken;
    }
  }
}

void SolverMirror::MarkCovered() {
  _covered.assign(_blocks.size(), 0);
  for (size_t i = 0; i < _balls.size(); ++i) {
    const Vec2 centre = _solver.Position(_balls[i]);
    const Vec2 reach{_radius[i], _radius[i]};
    // A block can lie in several of these bins and be tested more than once, which only sets the
    // same mark again.
    ForEachBin(centre - reach, centre + reach, [&](std::vector<int32_t>& bin) {
      for (const int32_t block : bin) {
        if (BallInBox(centre, _radius[i], _blocks[block].box)) _covered[block] = 1;
      }
    });
  }
}

void SolverMirror::BetweenSteps(float relayShare) {
  // With 100 blocks and a share of 0.25, 25 standing leave the field alone and 24 refill it.
  if (static_cast<float>(_standing) < relayShare * static_cast<float>(_blocks.size())) {
    MarkCovered();
    for (size_t i = 0; i < _blocks.size(); ++i) {
      const Block& block = _blocks[i];
      // A block under a ball stays out, so the ball is not caught inside it. It returns only at a
      // later refill, once _standing has dropped below the share again.
      if (_covered[i] != 0 || _solver.Enabled(block.body)) continue;
      _solver.SetEnabled(block.body, true);
      ++_standing;
    }
  }
  for (const BodyId ball : _balls) {
    // A ball exactly at the dead zone's height counts as fallen. Its body is reused, so radius,
    // layer and gravity scale carry over.
    if (_solver.Position(ball).y > _deadZoneY) continue;
    const BallSpawn spawn = _spawner();
    _solver.SetPosition(ball, spawn.position);
    _solver.SetVelocity(ball, spawn.velocity);
  }
}

}  // namespace vellomar
