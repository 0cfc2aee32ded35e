/*
 * Reduces two screen-to-reference ratios to one positive scale, falling back to 1 when a size is
 * not positive.
 */
#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace vellomar {

float CanvasScaleFactor(Vec2 screenSize, Vec2 referenceResolution, float matchWidthOrHeight) {
  if (screenSize.x <= 0.f || screenSize.y <= 0.f || referenceResolution.x <= 0.f ||
      referenceResolution.y <= 0.f) {
    return 1.f;
  }
  const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  const float logWidth = std::log2(screenSize.x / referenceResolution.x);
  const float logHeight = std::log2(screenSize.y / referenceResolution.y);
  // Ratios 2 and 1 at match 0.5: logs 1 and 0 give exp2(0.5), about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace vellomar
