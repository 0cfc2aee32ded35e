// One physics step of the game's real match scene, ours beside Box2D 2.4 stepping the same bodies
// in the same process. The bodies are copied out of the real play scene (the walls on the safe
// area's edges, the level panel's 44 x 44 grid, the paddle, and N balls in play at the match's
// size and speeds), then each engine steps them at 1/60 s with the paddle dragged from wall to
// wall at a finger's pace, lost balls coming back and, where blocks break, every block a ball
// touched taken out after the step and the grid laid out again once a quarter of it is gone.
// Both engines are warmed over the same steps and timed over the next same steps (Box2D slows
// while its contacts build up, so a window of its first steps would flatter it).
//
//   BM_PhysicsStep/balls:N/scene:S
//     scene:0  no blocks        scene:1  the full grid, standing
//     scene:2  the full grid, every block breaking when hit (the game's own rule)
//   Counters: ours_over_box2d (our time per step over Box2D's), frame_share (our step as a
//   fraction of the 16.67 ms frame), box2d_frame_share, ours_us / box2d_us per step, blocks broken
//   and contacts per step in each engine.
#include <benchmark/benchmark.h>

#include <map>

#include "bench_smoke.h"
#include "box2d_mirror.h"
#include "physics_scene.h"
#include "physics_window.h"
#include "solver_mirror.h"

namespace vellomar {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

int WarmSteps() { return BenchSmoke() ? 2 : 60; }
int TimedSteps() { return BenchSmoke() ? 2 : 60; }

// The real game is started once per number of balls.
const SceneBodies& MatchBodiesOf(int balls) {
  static std::map<int, SceneBodies> copies;
  auto it = copies.find(balls);
  if (it == copies.end()) it = copies.emplace(balls, MatchBodies(balls)).first;
  return it->second;
}

void BM_PhysicsStep(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  const SceneBodies bodies = Arrange(MatchBodiesOf(balls), static_cast<SceneKind>(state.range(1)));
  const auto untimed = [](bool) {};
  WindowFigures ours, box2d;
  for (auto _ : state) {
    {
      BallSpawner spawner(bodies);
      Box2DMirror mirror(bodies, bodies.deadZoneY, [&spawner] { return spawner.Next(); });
      box2d = StepWindow(mirror, bodies, WarmSteps(), TimedSteps(), untimed);
    }
    BallSpawner spawner(bodies);
    SolverMirror mirror(bodies, [&spawner] { return spawner.Next(); });
    ours = StepWindow(mirror, bodies, WarmSteps(), TimedSteps(), untimed);
    state.SetIterationTime(ours.secondsPerStep);
  }
  state.counters["ours_over_box2d"] = ours.secondsPerStep / box2d.secondsPerStep;
  state.counters["frame_share"] = ours.secondsPerStep / kFrameSeconds;
  state.counters["box2d_frame_share"] = box2d.secondsPerStep / kFrameSeconds;
  state.counters["ours_us"] = ours.secondsPerStep * 1e6;
  state.counters["box2d_us"] = box2d.secondsPerStep * 1e6;
  state.counters["broken_per_step"] = ours.brokenPerStep;
  state.counters["box2d_broken_per_step"] = box2d.brokenPerStep;
  state.counters["contacts_per_step"] = ours.contactsPerStep;
  state.counters["box2d_contacts_per_step"] = box2d.contactsPerStep;
  state.counters["balls"] = static_cast<double>(bodies.balls.size());
  state.counters["blocks"] = static_cast<double>(bodies.blocks.size() + bodies.walls.size());
}

void Scenes(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"balls", "scene"});
  for (const SceneKind scene : {SceneKind::NoBlocks, SceneKind::StandingGrid, SceneKind::Breaking}) {
    for (const int balls : {1, 512, 1365, 4096}) benchmark->Args({balls, static_cast<int>(scene)});
  }
  // One iteration is the whole window of both engines; its time is ours per step.
  benchmark->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_PhysicsStep)->Apply(Scenes);

}  // namespace
}  // namespace vellomar
