// physics_instructions <ours|box2d> <balls> <steps> [standing|breaking|none]
// The physics benchmark's scene (the bodies of the real play scene: the walls, the full 44 x 44
// grid, the paddle dragged from wall to wall, <balls> balls in play), stepped by one engine: warmed
// over the benchmark's warming steps, then exactly <steps> steps bracketed for callgrind, so that
//   valgrind --tool=callgrind --instr-atstart=no build/bench/physics_instructions ours 512 100
// counts the instructions of those steps and nothing else. The grid stands by default; with
// "breaking" every block a ball hits breaks, as in the game; "none" leaves the grid out. The last line of
// output is a JSON summary of the run. VELLOMAR_BENCH_SMOKE=1 warms over a handful of steps and counts as
// many.
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench_smoke.h"
#include "box2d_mirror.h"
#include "physics_scene.h"
#include "physics_window.h"
#include "solver_mirror.h"

namespace {

using namespace vellomar;

constexpr int kWarmSteps = 60;
constexpr int kSmokeSteps = 3;
constexpr int kMaxBalls = 1 << 16;

int Usage() {
  std::fprintf(stderr, "usage: physics_instructions <ours|box2d> <balls> <steps> [standing|breaking|none]\n");
  return 2;
}

// A whole positive number up to `most`, or 0.
int Count(const char* text, int most) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value <= 0 || value > most) return 0;
  return static_cast<int>(value);
}

// Only the steps are counted: instrumentation is on from just before each to just after it, so a
// run with instrumentation off at the start (--instr-atstart=no) counts the timed steps alone,
// not the building, the warming or the bookkeeping between steps.
void Collect(bool on) {
  if (on) {
    CALLGRIND_START_INSTRUMENTATION;
  } else {
    CALLGRIND_STOP_INSTRUMENTATION;
  }
}

template <class Engine>
WindowFigures Run(Engine& engine, const SceneBodies& bodies, int warm, int steps) {
  return StepWindow(engine, bodies, warm, steps, Collect);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) return Usage();
  const std::string engine = argv[1];
  const int balls = Count(argv[2], kMaxBalls);
  int steps = Count(argv[3], 1 << 20);
  const char* sceneName = argc == 5 ? argv[4] : "standing";
  if ((engine != "ours" && engine != "box2d") || balls == 0 || steps == 0) return Usage();
  SceneKind scene;
  if (std::strcmp(sceneName, "standing") == 0) {
    scene = SceneKind::StandingGrid;
  } else if (std::strcmp(sceneName, "breaking") == 0) {
    scene = SceneKind::Breaking;
  } else if (std::strcmp(sceneName, "none") == 0) {
    scene = SceneKind::NoBlocks;
  } else {
    return Usage();
  }
  int warm = kWarmSteps;
  if (BenchSmoke()) warm = steps = kSmokeSteps;

  const SceneBodies bodies = Arrange(MatchBodies(balls), scene);
  BallSpawner spawner(bodies);
  WindowFigures figures;
  if (engine == "ours") {
    SolverMirror mirror(bodies, [&spawner] { return spawner.Next(); });
    figures = Run(mirror, bodies, warm, steps);
  } else {
    Box2DMirror mirror(bodies, bodies.deadZoneY, [&spawner] { return spawner.Next(); });
    figures = Run(mirror, bodies, warm, steps);
  }
  std::printf(
      "{\"balls\": %zu, \"boxes\": %zu, \"steps\": %d, \"broken_per_step\": %.3f, \"contacts_per_step\": "
      "%.3f, "
      "\"us_per_step\": %.3f}\n",
      bodies.balls.size(), bodies.walls.size() + bodies.blocks.size(), steps, figures.brokenPerStep,
      figures.contactsPerStep, figures.secondsPerStep * 1e6);
  return 0;
}
