#pragma once

#include <cstdlib>

// True when the benchmarks run once with tiny counts, so they are checked without being measured.
inline bool BenchSmoke() {
  const char* v = std::getenv("VELLOMAR_BENCH_SMOKE");
  return v != nullptr && v[0] == '1';
}
