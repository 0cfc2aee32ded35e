#include "platform/ui/image.h"

#include <algorithm>

#include "platform/ui/canvas_draw_context.h"
#include "platform/ui/rect_transform.h"

namespace vellomar {

namespace {

// How far across its parent's width the element's centre stands, 0 to 1: where a gradient
// material picks the colour of a block on its panel.
float AcrossParent(const RectTransform& rect) {
  const Rect parent = rect.parentRect();
  if (parent.width <= 0.f) return 0.5f;
  const float center = rect.localPosition().x + rect.rect().center().x;
  return std::clamp((center - parent.xMin()) / parent.width, 0.f, 1.f);
}

}  // namespace

void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.f, 1.f); }

void Image::Draw(CanvasDrawContext& context) {
  RectTransform* rect = rectTransform();
  if (rect == nullptr) return;
  std::array<Vec3, 4> corners = rect->GetWorldCorners();
  Sprite sprite = _sprite;
  if (_type == Type::Filled) {
    if (_fillAmount <= 0.f) return;
    // Shrink the quad towards its start edge, and the sprite's region with it.
    if (_fillMethod == FillMethod::Horizontal) {
      corners[2] = corners[1] + (corners[2] - corners[1]) * _fillAmount;
      corners[3] = corners[0] + (corners[3] - corners[0]) * _fillAmount;
      sprite.width = static_cast<int>(static_cast<float>(sprite.width) * _fillAmount + 0.5f);
    } else {
      corners[1] = corners[0] + (corners[1] - corners[0]) * _fillAmount;
      corners[2] = corners[3] + (corners[2] - corners[3]) * _fillAmount;
      const int height = static_cast<int>(static_cast<float>(sprite.height) * _fillAmount + 0.5f);
      sprite.y += sprite.height - height;  // atlas rows grow downwards; keep the bottom part
      sprite.height = height;
    }
  }
  const PixelQuad quad = ToPixelQuad(context, corners);
  Color tint = drawColor();
  if (material()) tint = material()->Shade(tint, AcrossParent(*rect));
  if (sprite.valid() && sprite.width > 0 && sprite.height > 0) {
    context.renderer().DrawSprite(sprite, quad.center, quad.size, quad.rotationDegrees, tint);
  } else if (quad.rotationDegrees == 0.f) {
    context.renderer().FillRect(quad.center - quad.size * 0.5f, quad.size, tint);
  } else {
    // A turned plain rectangle: a thick line along its middle.
    const Vec2 half = (context.ToPixel(corners[3]) - context.ToPixel(corners[0])) * 0.5f;
    context.renderer().DrawLine(quad.center - half, quad.center + half, quad.size.y, tint);
  }
}

}  // namespace vellomar
