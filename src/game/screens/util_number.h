#pragma once

namespace vellomar {

// Linear steps between two numbers over a time, for bars and counters that move by themselves.
struct UtilNumber {
  // `finalNumber` once `currentTime` reaches `maxTime`; before, the share of the way there that
  // `currentTime` is of `maxTime` (kept within 0 to 1).
  static float GetCurrentNumber(float initialNumber, float finalNumber, float currentTime, float maxTime);
};

}  // namespace vellomar
