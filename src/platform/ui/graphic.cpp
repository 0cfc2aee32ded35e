#include "platform/ui/graphic.h"

#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace vellomar {

RectTransform* Graphic::rectTransform() { return dynamic_cast<RectTransform*>(&transform()); }

bool Graphic::ContainsWorldPoint(Vec2 worldPoint) {
  const RectTransform* rect = rectTransform();
  return rect != nullptr && QuadContains(rect->GetWorldCorners(), worldPoint);
}

bool QuadContains(const std::array<Vec3, 4>& corners, Vec2 point) {
  // A rectangle of no area holds nothing (its edges would hold every point on their line).
  const Vec2 diagonalA = corners[2].xy() - corners[0].xy();
  const Vec2 diagonalB = corners[3].xy() - corners[1].xy();
  if (std::abs(Vec2::Cross(diagonalA, diagonalB)) < 1e-12f) return false;
  // Inside (edges included) when the point lies on the same side of all four edges.
  bool anyPositive = false;
  bool anyNegative = false;
  for (size_t i = 0; i < corners.size(); ++i) {
    const Vec2 a = corners[i].xy();
    const Vec2 b = corners[(i + 1) % corners.size()].xy();
    const float side = Vec2::Cross(b - a, point - a);
    anyPositive = anyPositive || side > 0.f;
    anyNegative = anyNegative || side < 0.f;
  }
  return !(anyPositive && anyNegative);
}

}  // namespace vellomar
