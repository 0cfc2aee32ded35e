/*
 * Measures elapsed seconds on a steady clock, which changes to the system time do not affect.
 */
#include "platform/app/startup_clock.h"

#include <chrono>

namespace vellomar {

double SecondsSinceStart() {
  static const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace vellomar
