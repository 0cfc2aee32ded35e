#include "platform/ui/graphic.h"

#include <typeinfo>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace vellomar {

RectTransform* Graphic::rectTransform() {
  Transform& at = transform();
  // A graphic sits on a plain RectTransform nearly always: that exact type is told apart cheaply.
  if (typeid(at) == typeid(RectTransform)) return static_cast<RectTransform*>(&at);
  return dynamic_cast<RectTransform*>(&at);
}

bool Graphic::ContainsWorldPoint(Vec2 worldPoint) {
  const RectTransform* rect = rectTransform();
  return rect != nullptr && rect->ContainsWorldPoint(worldPoint);
}

}  // namespace vellomar
