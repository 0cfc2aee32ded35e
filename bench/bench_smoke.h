#pragma once

#include <cstdlib>

// True in the smoke run (VELLOMAR_BENCH_SMOKE=1), where every benchmark runs once with tiny counts
// only to prove it still builds and runs: fixed iteration counts and long warm-ups shrink.
inline bool BenchSmoke() {
  const char* v = std::getenv("VELLOMAR_BENCH_SMOKE");
  return v != nullptr && v[0] == '1';
}
