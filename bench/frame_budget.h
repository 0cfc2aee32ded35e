#pragma once

#include <benchmark/benchmark.h>

// The time one frame may take at the 60 frames per second the game targets.
inline constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
inline constexpr double kFrameBudgetMicros = kFrameBudgetSeconds * 1e6;

// The share of the frame budget one iteration took, from the time the benchmark reports (wall
// time when it is registered with UseRealTime, which frame shares should be). The library divides
// a rate counter by that time; inverted, "frames' worth per second" becomes "share per iteration".
// Set it after the timed loop.
inline benchmark::Counter FrameShareCounter(const benchmark::State& state) {
  return benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudgetSeconds,
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
