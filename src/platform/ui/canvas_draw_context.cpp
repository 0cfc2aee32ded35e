#include "platform/ui/canvas_draw_context.h"

#include <cmath>
#include <numbers>

namespace vellomar {

PixelQuad ToPixelQuad(const CanvasDrawContext& context, const std::array<Vec3, 4>& corners) {
  const Vec2 bottomLeft = context.ToPixel(corners[0]);
  const Vec2 topLeft = context.ToPixel(corners[1]);
  const Vec2 topRight = context.ToPixel(corners[2]);
  const Vec2 bottomRight = context.ToPixel(corners[3]);
  const Vec2 across = bottomRight - bottomLeft;
  // Pixels grow downwards, so a turn seen counter-clockwise has a negative y step.
  // Upright, as nearly every element is, the turn is a zero of the sign atan2 would give it.
  const float degrees = across.y == 0.f && across.x > 0.f
                            ? -across.y
                            : std::atan2(-across.y, across.x) * 180.f / std::numbers::pi_v<float>;
  return {(bottomLeft + topRight) * 0.5f, {across.Length(), (topLeft - bottomLeft).Length()}, degrees};
}

}  // namespace vellomar
