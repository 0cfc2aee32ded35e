#include "game/screens/util_rotation.h"

#include <cmath>

namespace vellomar {

float UtilRotation::GetPositiveRotation(float rotation) {
  const float remainder = std::fmod(rotation, 360.f);
  if (remainder >= 0.f) return remainder;
  // A tiny negative remainder would round up to exactly 360, outside the range.
  const float positive = remainder + 360.f;
  return positive < 360.f ? positive : 0.f;
}

}  // namespace vellomar
