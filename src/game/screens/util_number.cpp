#include "game/screens/util_number.h"

#include <algorithm>

namespace vellomar {

float UtilNumber::GetCurrentNumber(float initialNumber, float finalNumber, float currentTime, float maxTime) {
  // Checked first, so a duration of 0 (or less) gives the end at once instead of a division by 0.
  if (currentTime >= maxTime) return finalNumber;
  const float share = std::clamp(currentTime / maxTime, 0.f, 1.f);
  return initialNumber + (finalNumber - initialNumber) * share;
}

}  // namespace vellomar
