/*
 * Looks up the graphic's rectangle from its transform on each call; without a RectTransform, no
 * point is inside.
 */
#include "platform/ui/graphic.h"

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace vellomar {

RectTransform* Graphic::rectTransform() { return AsRectTransform(transform()); }

bool Graphic::ContainsWorldPoint(Vec2 worldPoint) {
  const RectTransform* rect = rectTransform();
  return rect != nullptr && rect->ContainsWorldPoint(worldPoint);
}

}  // namespace vellomar
