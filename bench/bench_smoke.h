/*
 * True only when the environment variable VELLOMAR_BENCH_SMOKE starts with the character 1.
 */
#pragma once

#include <cstdlib>

inline bool BenchSmoke() { const char* v = std::getenv("VELLOMAR_BENCH_SMOKE"); return v != nullptr && v[0] == '1'; }
