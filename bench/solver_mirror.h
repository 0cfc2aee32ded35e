#pragma once

// Our solver stepping the bodies copied out of a match, by the rules Box2DMirror keeps to: balls
// never meet balls, a block a ball touched is taken out after the step, the breakable blocks are
// laid out again when they run low, a ball that fell to the dead zone comes back as a new one,
// and the paddle follows the path it is given.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "physics_scene.h"
#include "platform/physics/physics_solver.h"

namespace vellomar {

class SolverMirror {
 public:
  using Spawner = std::function<BallSpawn()>;

  SolverMirror(const SceneBodies& bodies, Spawner spawner);
  SolverMirror(const SolverMirror&) = delete;
  SolverMirror& operator=(const SolverMirror&) = delete;

  // One step of 1/60 s with the paddle moved to `paddleX` by the step's end, and the blocks it
  // hit taken out.
  void Step(float paddleX);
  void BetweenSteps(float relayShare);

  const PhysicsSolver& Solver() const { return _solver; }
  int Balls() const { return static_cast<int>(_balls.size()); }
  int Blocks() const { return static_cast<int>(_blocks.size()); }
  int StandingBlocks() const { return _standing; }
  int64_t BlocksBroken() const { return _broken; }
  int64_t Contacts() const { return _contacts; }

 private:
  struct Block {
    BodyId body;
    SceneBox box;
  };

  // The blocks a ball's shape reaches into now, marked in `_covered`.
  void MarkCovered();
  // Calls visit(bin) for every bin the area reaches.
  template <class Visit>
  void ForEachBin(Vec2 low, Vec2 high, Visit&& visit) {
    const auto clampX = [&](float x) {
      return std::clamp(static_cast<int>(std::floor((x - _binOrigin.x) / _binSize)), 0, _binsX - 1);
    };
    const auto clampY = [&](float y) {
      return std::clamp(static_cast<int>(std::floor((y - _binOrigin.y) / _binSize)), 0, _binsY - 1);
    };
    for (int y = clampY(low.y); y <= clampY(high.y); ++y) {
      for (int x = clampX(low.x); x <= clampX(high.x); ++x) visit(_bins[static_cast<size_t>(y) * _binsX + x]);
    }
  }

  PhysicsSolver _solver;
  std::vector<Block> _blocks;
  // The blocks binned by where they lie, a block's size a bin, to find those under a ball.
  Vec2 _binOrigin;
  float _binSize = 1.f;
  int _binsX = 0, _binsY = 0;
  std::vector<std::vector<int32_t>> _bins;
  std::vector<uint8_t> _covered;
  std::vector<int32_t> _blockOf;  // by body slot: its place in _blocks, or -1
  std::vector<BodyId> _balls;
  std::vector<float> _radius;  // of each ball
  BodyId _paddle;
  float _paddleY = 0.f;
  float _deadZoneY = 0.f;
  Spawner _spawner;
  int _standing = 0;
  int64_t _broken = 0;
  int64_t _contacts = 0;
};

}  // namespace vellomar
