// Whole match frames of the real game, headless (the play scene the program builds, its
// services and its shipped content, with the benchmark's levels as the first world): physics,
// the game's components, pools and effects — everything but drawing — each as a fraction of the
// 16.67 ms frame budget (`frame_share`), with the heap allocations of play counted
// (`allocations`, per frame, must be 0) and the blocks broken per frame.
//
//   BM_MatchFrame/balls:N/grid:G  N balls in play among a full 44 x 44 grid, the paddle moving
//     every frame. Before each frame (not timed, but counted for allocations) the benchmark does
//     what play brings about: the paddle goes after the lowest falling ball at a finger's pace
//     through the match's drag input, lost balls are made up between the paddle and the grid, a
//     lost round is launched again, and the breakable blocks are laid out again once a quarter
//     of them is gone (the physics world brought up to date with them then, as a load's own
//     frame would). No drop by range, so no split changes N (from ten balls on nothing drops).
//     grid:0  every block breaks when hit: the heaviest breaking, 100 and more blocks a frame
//             with thousands of balls among the blocks.
//     grid:1  indestructible but for the bottom four rows: all 1936 colliders stand in every
//             frame and the balls break blocks every frame, as in a level that has not opened up
//             yet. With 4096 balls, Box2D 2.4 steps a copy of the same bodies in the same
//             process (`box2d_frame_share`, `x_box2d`: ours over Box2D's), copied at the same step,
//             warmed over the same steps and timed over the same steps, the paddle on the same
//             path; a block laid out on a ball stays out there, as it breaks at once in ours.
//   BM_DropsFrame  play that splits and throws balls: a full grid whose blocks drop power-ups by
//     range, started with 64 balls and never topped up. The paddle goes after the lowest
//     falling power-up (else the lowest falling ball), catches them, and the splits and throws
//     make the balls; counted frames must hold catches and splits.
//   BM_WholeGridChainFrame  the frame in which the launched ball meets a grid whose bottom row
//     sets off every column: 1936 blocks reported, 1936 effects taken, and the match won.
//
// Each case is played through once first, so the pools grow as the game lets them (the chain
// takes 1936 effects); then the same case is started again from the same seed and its frames are
// counted: a single allocation fails the run. With VELLOMAR_BENCH_SMOKE=1 every case plays a
// handful of frames. With VELLOMAR_BENCH_DIGEST=1 the frame cases also report `physics_digest`: a
// hash of every contact of every frame's last step and of where the bodies it moved ended, so a
// change to the solver can show it plays the same steps to the last bit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "bench_game.h"
#include "bench_smoke.h"
#include "box2d_mirror.h"
#include "game/match/ball.h"
#include "game/match/ball_system.h"
#include "game/match/block_system.h"
#include "game/match/match_service.h"
#include "game/match/power_up_entity.h"
#include "game/match/power_up_system.h"
#include "game/match/ui_block_area_fitter.h"
#include "game/match/vfx_pool.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/frame_order.h"
#include "platform/scene/frame_system.h"
#include "platform/scene/scene.h"
#include "platform/time/random.h"
#include "support/allocation_count.h"

namespace vellomar {
namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
constexpr float kStep = 1.f / 60.f;
// Frames played before the timed ones in each start, and the timed ones.
int WarmFrames() { return BenchSmoke() ? 3 : 120; }
int TimedFrames() { return BenchSmoke() ? 3 : 120; }
// The breakable blocks are laid out again once fewer than this share of them stand.
constexpr float kRelayShare = 0.75f;
// How fast the finger carries the paddle after the falling balls, world units per second.
constexpr float kFingerSpeed = 12.f;
// The case Box2D steps beside ours.
constexpr int kComparedBalls = 4096;
// The two grids: every block breakable, or indestructible but for a breakable bottom band.
constexpr int kBreakingGrid = 0;
constexpr int kStandingGrid = 1;

bool DigestWanted() {
  const char* v = std::getenv("VELLOMAR_BENCH_DIGEST");
  return v != nullptr && v[0] == '1';
}

// FNV-1a over the bits of what the last step decided: its contacts in their order, and the
// positions and velocities of the bodies it moved.
class StepDigest {
 public:
  void Add(const PhysicsSolver& solver) {
    for (const Contact& contact : solver.Contacts()) {
      Add(contact.a);
      Add(contact.b);
      Add(contact.point);
      Add(contact.normal);
      Add(contact.relativeVelocity);
      Add(contact.trigger ? 1u : 0u);
    }
    for (const BodyId body : solver.Moved()) {
      Add(body);
      Add(solver.Position(body));
      Add(solver.Velocity(body));
    }
  }
  // Exact in a double: 48 bits.
  double Value() const { return static_cast<double>(_hash & ((uint64_t{1} << 48) - 1)); }

 private:
  void Add(uint32_t word) {
    for (int byte = 0; byte < 4; ++byte) {
      _hash ^= (word >> (8 * byte)) & 0xffu;
      _hash *= 0x100000001b3ull;
    }
  }
  void Add(BodyId id) {
    Add(id.index);
    Add(id.generation);
  }
  void Add(Vec2 v) {
    Add(std::bit_cast<uint32_t>(v.x));
    Add(std::bit_cast<uint32_t>(v.y));
  }
  uint64_t _hash = 0xcbf29ce484222325ull;
};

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
  // How balls come into play: made up to the case's number before every frame, or only at the
  // start, the rest left to the power-ups (whose fall the paddle then goes after first).
  enum class Feed { TopUp, Drops };

  MatchDriver(BenchGame& play, int balls, Feed feed = Feed::TopUp) : _play(play), _balls(balls), _feed(feed) {
    _paddlePath.reserve(static_cast<size_t>(WarmFrames() + TimedFrames() + 2));
    _play.Match().OnPowerUpUsed.Register<&MatchDriver::OnPowerUpUsed>(*this);
  }
  ~MatchDriver() { _play.Match().OnPowerUpUsed.Unregister<&MatchDriver::OnPowerUpUsed>(*this); }
  MatchDriver(const MatchDriver&) = delete;
  MatchDriver& operator=(const MatchDriver&) = delete;

  // The level loaded afresh once the effects of an earlier start have run out, the game's random
  // source seeded, the first round's launch, then balls until `balls` are in play: every start
  // plays the same frames.
  void Start(int level) {
    _play.Match().LoadMatch(0, level);
    while (_play.EffectsRunning() > 0) _play.Loop().RunFrames(1);
    _play.SettleLayout();
    Random::Seed(BenchGame::kSeed);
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
    if (_feed == Feed::TopUp) TopUp();
    UIBlockAreaFitter& panel = _play.Panel();
    if (static_cast<float>(panel.StandingBlocks()) <
        kRelayShare * static_cast<float>(panel.MaxNumberOfBlocksCreated)) {
      panel.Load(*match.CurrentLevel());
      _play.SettleLayout();
      ++_relays;
    }
    FollowFalling();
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
    if (_digest) _digest->Add(PhysicsWorld::In(_play.GetScene()).solver());
    return seconds;
  }
  // Of every frame played so far, when VELLOMAR_BENCH_DIGEST=1.
  const std::optional<StepDigest>& Digest() const { return _digest; }

  void ResetFigures() { _broken = _ballFrames = _frames = _roundsLost = _relays = _catches = _splits = 0; }
  double BrokenPerFrame() const { return static_cast<double>(_broken) / std::max<int64_t>(_frames, 1); }
  double BallsPerFrame() const { return static_cast<double>(_ballFrames) / std::max<int64_t>(_frames, 1); }
  int64_t RoundsLost() const { return _roundsLost; }
  // Power-ups that took effect, and the splits among them.
  int64_t Catches() const { return _catches; }
  int64_t Splits() const { return _splits; }
  bool Ended() const { return _play.Match().MatchState() == MatchState::ENDED; }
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

  void OnPowerUpUsed(PowerUp powerUp) {
    ++_catches;
    if (powerUp == PowerUp::SPLIT_BALLS) ++_splits;
  }

  // The paddle goes after the lowest ball on its way down (with drops, the lowest power-up
  // first), no faster than a finger.
  void FollowFalling() {
    const float at = _play.PaddleX();
    float target = at;
    float lowest = INFINITY;
    if (_feed == Feed::Drops) {
      for (const PowerUpEntity* powerUp : _play.PowerUps().trackingPowerUps()) {
        const Vec3 position = powerUp->transform().position();
        if (position.y < lowest) {
          lowest = position.y;
          target = position.x;
        }
      }
    }
    const BallSystem& balls = _play.Balls();
    for (int32_t i = 0; i < balls.BallsInPlay() && lowest == INFINITY; ++i) {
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
  Feed _feed;
  std::optional<BallSpawner> _spawner;  // made at each start, where the grid lies
  std::vector<float> _paddlePath;
  std::optional<StepDigest> _digest = DigestWanted() ? std::optional<StepDigest>(StepDigest{}) : std::nullopt;
  int64_t _broken = 0, _ballFrames = 0, _frames = 0, _roundsLost = 0, _relays = 0, _catches = 0, _splits = 0;
};

// `units` frames (or shots) timed over `seconds`, with `allocations` counted over them.
void ReportFrames(benchmark::State& state, double seconds, int64_t allocations, int64_t units) {
  const double count = static_cast<double>(std::max<int64_t>(units, 1));
  state.counters["frame_share"] = seconds / count / kFrameBudgetSeconds;
  state.counters["allocations"] = static_cast<double>(allocations) / count;
  if (allocations != 0) state.SkipWithError("play allocated once the pools were warm");
}

// Box2D's time per step over the same steps as the timed frames: warmed along the paddle's path
// through the warming frames, then timed through the next `timedSteps`.
double Box2DSecondsPerStep(Box2DMirror& mirror, const std::vector<float>& paddlePath, int timedSteps) {
  double seconds = 0.0;
  for (int step = 0; step < WarmFrames() + timedSteps; ++step) {
    mirror.BetweenSteps(kRelayShare);
    const auto start = std::chrono::steady_clock::now();
    mirror.Step(paddlePath[static_cast<size_t>(step)]);
    if (step >= WarmFrames())
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  return seconds / timedSteps;
}

// The timed frames of a started case, counted for allocations; the frames' seconds.
double PlayCounted(benchmark::State& state, MatchDriver& driver, int64_t& allocations) {
  double seconds = 0.0;
  for (auto _ : state) {
    const int64_t before = AllocationCount::Now();
    driver.BeforeFrame();
    const double frame = driver.Frame();
    allocations += AllocationCount::Now() - before;
    state.SetIterationTime(frame);
    seconds += frame;
  }
  return seconds;
}

void ReportPlay(benchmark::State& state, const MatchDriver& driver, double seconds, int64_t allocations) {
  ReportFrames(state, seconds, allocations, static_cast<int64_t>(state.iterations()));
  state.counters["balls"] = driver.BallsPerFrame();
  state.counters["blocks_broken_per_frame"] = driver.BrokenPerFrame();
  state.counters["relays"] = static_cast<double>(driver.Relays());
  state.counters["rounds_lost"] = static_cast<double>(driver.RoundsLost());
  if (driver.Digest()) state.counters["physics_digest"] = driver.Digest()->Value();
}

void BM_MatchFrame(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  const bool standingGrid = state.range(1) == kStandingGrid;
  BenchGame play;
  MatchDriver driver(play, balls);
  const int level = standingGrid ? BenchGame::kStandingGridLevel : BenchGame::kFullGridLevel;
  // The case played once through, so the pools grow to the most it has in use at once.
  driver.Start(level);
  for (int frame = 0; frame < WarmFrames() + TimedFrames(); ++frame) {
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
  for (int frame = 0; frame < WarmFrames(); ++frame) {
    driver.BeforeFrame();
    driver.Frame();
  }
  driver.ResetFigures();
  int64_t allocations = 0;
  const double seconds = PlayCounted(state, driver, allocations);
  ReportPlay(state, driver, seconds, allocations);
  if (mirror) {
    const int steps = static_cast<int>(state.iterations());
    const double box2d = Box2DSecondsPerStep(*mirror, driver.PaddlePath(), steps);
    state.counters["box2d_frame_share"] = box2d / kFrameBudgetSeconds;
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
    ->Iterations(TimedFrames())
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Balls the drops case starts with; splits and throws make the rest.
constexpr int kDropsStartBalls = 64;

void BM_DropsFrame(benchmark::State& state) {
  BenchGame play;
  MatchDriver driver(play, kDropsStartBalls, MatchDriver::Feed::Drops);
  // Played once through from the seed, then again from it and counted.
  for (int pass = 0; pass < 2; ++pass) {
    driver.Start(BenchGame::kDropsLevel);
    const int frames = pass == 0 ? WarmFrames() + TimedFrames() : WarmFrames();
    for (int frame = 0; frame < frames && !driver.Ended(); ++frame) {
      driver.BeforeFrame();
      driver.Frame();
    }
  }
  driver.ResetFigures();
  int64_t allocations = 0;
  const double seconds = PlayCounted(state, driver, allocations);
  ReportPlay(state, driver, seconds, allocations);
  state.counters["catches"] = static_cast<double>(driver.Catches());
  state.counters["splits"] = static_cast<double>(driver.Splits());
  // The end of a match saves and shows a screen: not play, and it would leave nothing to catch.
  if (driver.Ended()) state.SkipWithError("the match ended in the counted frames");
  if (!BenchSmoke() && (driver.Catches() == 0 || driver.Splits() == 0))
    state.SkipWithError("no power-up was caught, or none split the balls, in the counted frames");
}
BENCHMARK(BM_DropsFrame)->Iterations(TimedFrames())->UseManualTime()->Unit(benchmark::kMicrosecond);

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
    Random::Seed(BenchGame::kSeed);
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

constexpr int kMostWarmShots = 5;

void BM_WholeGridChainFrame(benchmark::State& state) {
  BenchGame play;
  ChainShot shot(play);
  // Played once to warm: the effects grow to 1936 in it, and from the same seed every shot plays
  // the same. The first shot of a fresh game may break a few blocks in an earlier frame than the
  // rest; the warming shot is the first that clears the grid in one frame.
  int warmShots = 1;
  while (!shot.Play().cleared && warmShots < kMostWarmShots) ++warmShots;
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
  ReportFrames(state, seconds, allocations, static_cast<int64_t>(state.iterations()));
  state.counters["end_allocations_per_shot"] =
      static_cast<double>(endAllocations) / static_cast<double>(state.iterations());
  state.counters["warm_shots"] = warmShots;
  state.counters["blocks_broken_per_frame"] = last.reported;
  state.counters["effects_taken"] = last.effectsTaken;
  state.counters["power_ups"] = last.powerUpsFalling;
}
BENCHMARK(BM_WholeGridChainFrame)
    ->Iterations(BenchSmoke() ? 2 : 20)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vellomar
