// Whole match frames of the real game, headless (the play scene the program builds, its
// services and its shipped content, with the benchmark's levels as the first world): physics,
// the game's components, pools and effects — everything but drawing — each as a share of the
// 16.67 ms frame budget (`budget_%`), with the allocations of play counted (`allocs`, must be 0).
//
//   BM_MatchFrame/balls:N/grid:G  N balls in play among a full 44 x 44 grid, the paddle moving
//     every frame. Before each frame (not timed, but counted for allocations) the benchmark does
//     what play brings about: the paddle goes after the lowest falling ball at a finger's pace
//     through the match's drag input, lost balls are made up between the paddle and the grid, a
//     lost round is launched again, and the breakable blocks are laid out again once a quarter
//     of them is gone. No drop by range, so no split changes N (from ten balls on nothing drops).
//     grid:0  every block breaks when hit: the heaviest breaking, 100 and more blocks a frame
//             with thousands of balls among the blocks.
//     grid:1  indestructible but for the bottom four rows: all 1936 colliders stand in every
//             frame and the balls break blocks every frame, as in a level that has not opened up
//             yet. With 4096 balls, Box2D 2.4 steps a copy of the same bodies in the same
//             process (`box2d_budget_%`, `x_box2d`: ours over Box2D's), copied at the same step,
//             warmed over the same steps and timed over the same steps, the paddle on the same
//             path; a block laid out on a ball stays out there, as it breaks at once in ours.
//   BM_WholeGridChainFrame  the frame in which the launched ball meets a grid whose bottom row
//     sets off every column: 1936 blocks reported, 1936 effects taken, and the match won.
//
// Each case is played through once first, so the pools grow as the game lets them (the chain
// takes 1936 effects, the power-up pool starts empty); then the same case is started again and
// its frames are counted: a single allocation fails the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "bench_game.h"
#include "box2d_mirror.h"
#include "support/allocation_count.h"
#include "game/match/ball.h"
#include "game/match/ball_system.h"
#include "game/match/block_system.h"
#include "game/match/match_service.h"
#include "game/match/power_up_system.h"
#include "game/match/ui_block_area_fitter.h"
#include "game/match/vfx_pool.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/frame_order.h"
#include "platform/scene/frame_system.h"
#include "platform/scene/scene.h"

namespace vellomar {
namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
constexpr float kStep = 1.f / 60.f;
constexpr int kWarmFrames = 120;
constexpr int kTimedFrames = 120;
// The breakable blocks are laid out again once fewer than this share of them stand.
constexpr float kRelayShare = 0.75f;
// How fast the finger carries the paddle after the falling balls, world units per second.
constexpr float kFingerSpeed = 12.f;
// The case Box2D steps beside ours.
constexpr int kComparedBalls = 4096;
// The two grids: every block breakable, or indestructible but for a breakable bottom band.
constexpr int kBreakingGrid = 0;
constexpr int kStandingGrid = 1;

// Where made-up balls start, and how they leave: from just above the paddle to just below the
// grid, upwards at the speeds the ball's limits keep them to.
class BallSpawner {
 public:
  BallSpawner(float left, float right, float low, float high)
      : _x(left, right), _y(low, high), _angle(15.f, 165.f), _speed(7.f, 12.6f) {}
  Box2DMirror::Spawn Next() {
    const float x = _x(_random);
    const float y = _y(_random);
    const float angle = _angle(_random) * 3.14159265f / 180.f;
    const float speed = _speed(_random);
    return {{x, y}, {std::cos(angle) * speed, std::sin(angle) * speed}};
  }

 private:
  std::mt19937 _random{7};
  std::uniform_real_distribution<float> _x, _y, _angle, _speed;
};

// Plays a case in the play scene: what comes before each frame, the frame itself, and its figures.
class MatchDriver {
 public:
  MatchDriver(BenchGame& play, int balls) : _play(play), _balls(balls) {
    _paddlePath.reserve(kWarmFrames + kTimedFrames + 2);
  }

  // The level loaded afresh once the effects of an earlier start have run out, the first
  // round's launch, then balls until `balls` are in play: every start plays the same frames.
  void Start(int level) {
    _play.Match().LoadMatch(0, level);
    while (_play.EffectsRunning() > 0) _play.Loop().RunFrames(1);
    _spawner.emplace(MakeSpawner(_play));
    _paddlePath.clear();
    _play.Match().DispatchInputSubmit(0.5f);
    TopUp();
  }

  // What play brings about between two frames (not timed, but counted for allocations).
  void BeforeFrame() {
    MatchService& match = _play.Match();
    if (match.MatchState() == MatchState::WAITING) {
      ++_roundsLost;
      match.DispatchInputSubmit(0.5f);
    }
    TopUp();
    UIBlockAreaFitter& panel = _play.Panel();
    if (static_cast<float>(panel.StandingBlocks()) <
        kRelayShare * static_cast<float>(panel.MaxNumberOfBlocksCreated)) {
      panel.Load(*match.CurrentLevel());
      ++_relays;
    }
    FollowFallingBalls();
  }

  // One frame, timed; its allocations added to `allocations` when counting.
  double Frame() {
    const int standing = _play.Panel().StandingBlocks();
    const auto start = std::chrono::steady_clock::now();
    _play.Loop().RunFrames(1);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    _broken += standing - _play.Panel().StandingBlocks();
    _ballFrames += _play.Balls().BallsInPlay();
    ++_frames;
    return seconds;
  }

  void ResetFigures() { _broken = _ballFrames = _frames = _roundsLost = _relays = 0; }
  double BrokenPerFrame() const { return static_cast<double>(_broken) / std::max<int64_t>(_frames, 1); }
  double BallsPerFrame() const { return static_cast<double>(_ballFrames) / std::max<int64_t>(_frames, 1); }
  int64_t RoundsLost() const { return _roundsLost; }
  int64_t Relays() const { return _relays; }
  const std::vector<float>& PaddlePath() const { return _paddlePath; }
  const BallSpawner& Spawner() const { return *_spawner; }

 private:
  static BallSpawner MakeSpawner(BenchGame& play) {
    const PlayArea area = play.Area();
    return BallSpawner(area.left + 0.2f, area.right - 0.2f, area.paddleY + 0.5f, area.gridBottom - 0.2f);
  }

  void TopUp() {
    BallSystem& balls = _play.Balls();
    while (balls.BallsInPlay() < _balls) {
      const Box2DMirror::Spawn spawn = _spawner->Next();
      const float speed = spawn.velocity.Length();
      _play.Match().CreateBall({spawn.position.x, spawn.position.y, 0.f},
                               {spawn.velocity.x / speed, spawn.velocity.y / speed, 0.f}, speed, 0.f);
    }
  }

  // The paddle goes after the lowest ball on its way down, no faster than a finger.
  void FollowFallingBalls() {
    const BallSystem& balls = _play.Balls();
    const float at = _play.PaddleX();
    float target = at;
    float lowest = INFINITY;
    for (int32_t i = 0; i < balls.BallsInPlay(); ++i) {
      const Ball& ball = balls.BallInPlay(i);
      const Vec3 position = ball.transform().position();
      if (ball.Rigidbody->velocity().y < 0.f && position.y < lowest) {
        lowest = position.y;
        target = position.x;
      }
    }
    const float reach = kFingerSpeed * kStep;
    const float x = at + std::clamp(target - at, -reach, reach);
    _play.Match().DispatchInputDrag(_play.PaddleInputFor(x));
    _paddlePath.push_back(_play.PaddleX());
  }

  BenchGame& _play;
  int _balls;
  std::optional<BallSpawner> _spawner;  // made at each start, where the grid lies
  std::vector<float> _paddlePath;
  int64_t _broken = 0, _ballFrames = 0, _frames = 0, _roundsLost = 0, _relays = 0;
};

void ReportFrames(benchmark::State& state, double seconds, int64_t allocations) {
  const double perFrame = seconds / static_cast<double>(state.iterations());
  state.counters["budget_%"] = 100.0 * perFrame / kFrameBudgetSeconds;
  state.counters["allocs"] = static_cast<double>(allocations);
  if (allocations != 0) state.SkipWithError("play allocated once the pools were warm");
}

// Box2D's time per step over the same steps as the timed frames: warmed along the paddle's path
// through the warming frames, then timed through the next `timedSteps`.
double Box2DSecondsPerStep(Box2DMirror& mirror, const std::vector<float>& paddlePath, int timedSteps) {
  double seconds = 0.0;
  for (int step = 0; step < kWarmFrames + timedSteps; ++step) {
    mirror.BetweenSteps(kRelayShare);
    const auto start = std::chrono::steady_clock::now();
    mirror.Step(paddlePath[step]);
    if (step >= kWarmFrames)
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  return seconds / timedSteps;
}

void BM_MatchFrame(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  const bool standingGrid = state.range(1) == kStandingGrid;
  BenchGame play;
  MatchDriver driver(play, balls);
  const int level = standingGrid ? BenchGame::kStandingGridLevel : BenchGame::kFullGridLevel;
  // The case played once through, so the pools grow to the most it has in use at once.
  driver.Start(level);
  for (int frame = 0; frame < kWarmFrames + kTimedFrames; ++frame) {
    driver.BeforeFrame();
    driver.Frame();
  }
  driver.Start(level);
  // Box2D copies the bodies now, so both engines start from the same step; its lost balls come
  // back from a spawner of its own with the same seed.
  std::optional<BallSpawner> mirrorSpawner;
  std::optional<Box2DMirror> mirror;
  if (balls == kComparedBalls && standingGrid) {
    mirrorSpawner.emplace(driver.Spawner());
    mirror.emplace(play.GetScene(), play.Area().deadZoneY,
                   [&mirrorSpawner] { return mirrorSpawner->Next(); });
  }
  for (int frame = 0; frame < kWarmFrames; ++frame) {
    driver.BeforeFrame();
    driver.Frame();
  }
  driver.ResetFigures();
  int64_t allocations = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    const int64_t before = AllocationCount::Now();
    driver.BeforeFrame();
    const double frame = driver.Frame();
    allocations += AllocationCount::Now() - before;
    state.SetIterationTime(frame);
    seconds += frame;
  }
  ReportFrames(state, seconds, allocations);
  state.counters["balls"] = driver.BallsPerFrame();
  state.counters["broken/frame"] = driver.BrokenPerFrame();
  state.counters["relays"] = static_cast<double>(driver.Relays());
  state.counters["rounds_lost"] = static_cast<double>(driver.RoundsLost());
  if (mirror) {
    const int steps = static_cast<int>(state.iterations());
    const double box2d = Box2DSecondsPerStep(*mirror, driver.PaddlePath(), steps);
    state.counters["box2d_budget_%"] = 100.0 * box2d / kFrameBudgetSeconds;
    state.counters["x_box2d"] = seconds / steps / box2d;
    state.counters["box2d_balls"] = mirror->Balls();
  }
}
void Cases(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"balls", "grid"});
  for (const int grid : {kBreakingGrid, kStandingGrid}) {
    for (const int balls : {1, 512, 1365, kComparedBalls}) benchmark->Args({balls, grid});
  }
}
BENCHMARK(BM_MatchFrame)
    ->Apply(Cases)
    ->Iterations(kTimedFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Notes the allocation count once the frame's physics and its contacts are done, before the
// components' updates: the chain frame's updates end the match, which is not play.
class UpdateMark final : public IFrameSystem {
 public:
  void PreUpdate() override { atUpdate = AllocationCount::Now(); }
  int64_t atUpdate = 0;
};

// One shot at the whole-grid chain level: the level loaded (a load is not play: not counted),
// the ball launched from the paddle, and frames until the ball meets the grid, which its chain
// clears in that frame's physics step. Allocations are counted from the launch to the end of that
// step; the frame's updates, where the block system finds no block left and ends the match with
// gold (the result saved, the end screen shown), are counted apart.
class ChainShot {
 public:
  struct Figures {
    double chainSeconds = 0.0;  // the whole frame of the chain
    int reported = 0;           // blocks reported in it
    int effectsTaken = 0;       // effects taken from the pool in it
    int powerUpsFalling = 0;    // dropped by its blocks
    int64_t playAllocations = 0;
    int64_t endAllocations = 0;
    bool cleared = false;  // in one frame, from a full grid
  };

  explicit ChainShot(BenchGame& play) : _play(play) {
    _play.Match().OnBlockBroke.Register<&ChainShot::OnBlockBroke>(*this);
    _play.GetScene().AddFrameSystem(_mark, FrameOrder::Rendering);
  }
  ~ChainShot() {
    _play.GetScene().RemoveFrameSystem(_mark);
    _play.Match().OnBlockBroke.Unregister<&ChainShot::OnBlockBroke>(*this);
  }
  ChainShot(const ChainShot&) = delete;
  ChainShot& operator=(const ChainShot&) = delete;

  Figures Play() {
    Figures figures;
    MatchService& match = _play.Match();
    match.LoadMatch(0, BenchGame::kChainLevel);
    while (_play.EffectsRunning() > 0) _play.Loop().RunFrames(1);
    const UIBlockAreaFitter& panel = _play.Panel();
    const int64_t before = AllocationCount::Now();
    match.DispatchInputSubmit(0.5f);
    for (int frame = 0; frame < kShotFrames && panel.StandingBlocks() > 0; ++frame) {
      const int standing = panel.StandingBlocks();
      const int running = _play.EffectsRunning();
      _reported = 0;
      const auto start = std::chrono::steady_clock::now();
      _play.Loop().RunFrames(1);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (panel.StandingBlocks() > 0) continue;
      figures.chainSeconds = seconds;
      figures.reported = _reported;
      figures.effectsTaken = _play.EffectsRunning() - running;
      figures.powerUpsFalling = _play.PowerUps().trackingPowerUps().Count();
      figures.cleared = standing == UIBlockAreaFitter::LEVEL_COUNT;
    }
    figures.playAllocations = _mark.atUpdate - before;
    figures.endAllocations = AllocationCount::Now() - _mark.atUpdate;
    return figures;
  }

 private:
  static constexpr int kShotFrames = 600;
  void OnBlockBroke() { ++_reported; }

  BenchGame& _play;
  UpdateMark _mark;
  int _reported = 0;
};

constexpr int kMostWarmShots = 10;

void BM_WholeGridChainFrame(benchmark::State& state) {
  BenchGame play;
  ChainShot shot(play);
  // Played until a shot grows no pool: the effects grow to 1936 in the first, the power-ups (not
  // warmed) to the eleven that may fall at once, which takes a shot or more as the drops fall.
  int warmShots = 1;
  while (shot.Play().playAllocations > 0 && warmShots < kMostWarmShots) ++warmShots;
  int64_t allocations = 0;
  int64_t endAllocations = 0;
  double seconds = 0.0;
  ChainShot::Figures last;
  for (auto _ : state) {
    last = shot.Play();
    if (!last.cleared) {
      state.SkipWithError("the shot did not clear the whole grid in one frame");
      break;
    }
    state.SetIterationTime(last.chainSeconds);
    seconds += last.chainSeconds;
    allocations += last.playAllocations;
    endAllocations += last.endAllocations;
  }
  ReportFrames(state, seconds, allocations);
  state.counters["end_allocs/shot"] =
      static_cast<double>(endAllocations) / static_cast<double>(state.iterations());
  state.counters["warm_shots"] = warmShots;
  state.counters["reported"] = last.reported;
  state.counters["effects_taken"] = last.effectsTaken;
  state.counters["power_ups"] = last.powerUpsFalling;
}
BENCHMARK(BM_WholeGridChainFrame)->Iterations(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vellomar
