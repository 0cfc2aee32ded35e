#pragma once

// Steps one engine through the same window as the other: warmed over the first steps along the
// paddle's path, then timed over the next ones. What happens between two steps (lost balls back,
// blocks laid out again) is not timed.
#include <chrono>
#include <cstdint>

#include "physics_scene.h"

namespace vellomar {

// The breakable blocks are laid out again once fewer than this share of them stand.
inline constexpr float kRelayShare = 0.75f;

struct WindowFigures {
  double secondsPerStep = 0.0;
  double brokenPerStep = 0.0;
  double contactsPerStep = 0.0;
};

// `engine` is a SolverMirror or a Box2DMirror; `measure(step)` brackets each timed step, called
// with true before it and false after it (a timer, or callgrind.s instrumentation).
template <class Engine, class Measure>
WindowFigures StepWindow(Engine& engine, const SceneBodies& bodies, int warmSteps, int timedSteps,
                         Measure&& measure) {
  double seconds = 0.0;
  int64_t broken = 0;
  int64_t contacts = 0;
  for (int step = 0; step < warmSteps + timedSteps; ++step) {
    engine.BetweenSteps(kRelayShare);
    const float paddleX = PaddlePathX(bodies, step + 1);
    if (step < warmSteps) {
      engine.Step(paddleX);
      continue;
    }
    if (step == warmSteps) {
      broken = engine.BlocksBroken();
      contacts = engine.Contacts();
    }
    const auto start = std::chrono::steady_clock::now();
    measure(true);
    engine.Step(paddleX);
    measure(false);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  WindowFigures figures;
  if (timedSteps <= 0) return figures;
  figures.secondsPerStep = seconds / timedSteps;
  figures.brokenPerStep = static_cast<double>(engine.BlocksBroken() - broken) / timedSteps;
  figures.contactsPerStep = static_cast<double>(engine.Contacts() - contacts) / timedSteps;
  return figures;
}

}  // namespace vellomar
