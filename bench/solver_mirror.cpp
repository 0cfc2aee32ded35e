#include "solver_mirror.h"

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
    if (_blockOf.size() <= body.index) _blockOf.resize(body.index + 1, -1);
    _blockOf[body.index] = static_cast<int32_t>(_blocks.size());
    _blocks.push_back({body, box});
  }
  _standing = static_cast<int>(_blocks.size());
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
      if (body.index >= _blockOf.size() || _blockOf[body.index] < 0 || !_solver.Enabled(body)) continue;
      _solver.SetEnabled(body, false);
      --_standing;
      ++_broken;
    }
  }
}

void SolverMirror::BetweenSteps(float relayShare) {
  if (static_cast<float>(_standing) < relayShare * static_cast<float>(_blocks.size())) {
    for (const Block& block : _blocks) {
      if (_solver.Enabled(block.body)) continue;
      bool covered = false;
      for (size_t i = 0; i < _balls.size() && !covered; ++i)
        covered = BallInBox(_solver.Position(_balls[i]), _radius[i], block.box);
      if (covered) continue;
      _solver.SetEnabled(block.body, true);
      ++_standing;
    }
  }
  for (const BodyId ball : _balls) {
    if (_solver.Position(ball).y > _deadZoneY) continue;
    const BallSpawn spawn = _spawner();
    _solver.SetPosition(ball, spawn.position);
    _solver.SetVelocity(ball, spawn.velocity);
  }
}

}  // namespace vellomar
