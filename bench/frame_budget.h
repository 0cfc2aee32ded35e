#pragma once

#include <benchmark/benchmark.h>

// The time one frame may take at the 60 frames per second the game targets.
inline constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
inline constexpr double kFrameBudgetMicros = kFrameBudgetSeconds * 1e6;

// The share of `budgetSeconds` (by default the frame budget) that one iteration took, from the
// time the benchmark reports: wall time when it is registered with UseRealTime, as shares of a
// budget should be. The library divides a rate counter by that time; inverted, "budgets' worth
// per second" becomes "share of the budget per iteration". Set it after the timed loop.
inline benchmark::Counter BudgetShareCounter(const benchmark::State& state,
                                             double budgetSeconds = kFrameBudgetSeconds) {
  return benchmark::Counter(static_cast<double>(state.iterations()) * budgetSeconds,
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
