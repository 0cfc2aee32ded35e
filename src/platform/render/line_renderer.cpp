/*
 * Draws the stored points as separate straight segments, converting them to renderer pixels at
 * each draw, so a moved camera needs no change to the points.
 */
#include "platform/render/line_renderer.h"

#include <algorithm>

#include "framework/core/check.h"
#include "platform/render/orthographic_projection.h"
#include "platform/render/renderer.h"
#include "platform/scene/transform.h"

namespace vellomar {

// Points below the new count keep their positions; a negative count empties the line.
void LineRenderer::SetPositionCount(int count) { _positions.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, const Vec3& position) {
  VM_FAIL_COND(index < 0 || index >= positionCount());
  _positions[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  VM_FAIL_COND_V(index < 0 || index >= positionCount(), Vec3::Zero());
  return _positions[static_cast<size_t>(index)];
}

void LineRenderer::Draw(const WorldDrawContext& context) const {
  // One point makes no segment, and a fully transparent line would show nothing.
  if (_positions.size() < 2 || color.a <= 0.f) return;
  // A width of 0.1 units at 50 pixels per unit is 5 pixels.
  const float pixels = width * context.projection.PixelsPerUnit();
  const auto toPixel = [&](const Vec3& point) {
    const Vec3 world = useWorldSpace ? point : transform().TransformPoint(point);
    return context.projection.WorldToPixel(world.xy());
  };
  Vec2 previous = toPixel(_positions.front());
  for (size_t i = 1; i < _positions.size(); ++i) {
    const Vec2 next = toPixel(_positions[i]);
    context.renderer.DrawLine(previous, next, pixels, color);
    // A segment's end is the next one's start, so each point is converted once.
    previous = next;
  }
}

}  // namespace vellomar
