#include "platform/ui/image.h"

#include <algorithm>
#include <array>

#include "platform/ui/canvas_draw_context.h"
#include "platform/ui/rect_transform.h"

namespace vellomar {

namespace {

// How far across its parent's width the element's centre stands, 0 to 1: where a gradient
// material picks the colour of a block on its panel.
float AcrossParent(const RectTransform& rect, const Rect& local, const Rect& parent) {
  if (parent.width <= 0.f) return 0.5f;
  const float center = rect.localPosition().x + local.center().x;
  return std::clamp((center - parent.xMin()) / parent.width, 0.f, 1.f);
}

}  // namespace

// Three spans along one axis: the two borders (shrunk alike when the rectangle is smaller than
// both) and the stretched middle.
struct SliceSpans {
  std::array<float, 3> screen;
  std::array<int, 3> texels;
};

SliceSpans Spans(float length, int first, int last, int texels, float scale) {
  float a = static_cast<float>(first) * scale;
  float b = static_cast<float>(last) * scale;
  if (a + b > length && a + b > 0.f) {
    const float shrink = length / (a + b);
    a *= shrink;
    b *= shrink;
  }
  return {{a, std::max(0.f, length - a - b), b}, {first, texels - first - last, last}};
}

void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.f, 1.f); }

void Image::Draw(CanvasDrawContext& context) {
  context.renderer().MarkStage(DrawStage::UiImages);
  RectTransform* rect = rectTransform();
  if (rect == nullptr) return;
  const Rect local = context.RectOf(*rect);
  std::array<Vec3, 4> corners = rect->WorldCornersOf(local);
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
  if (material()) tint = material()->Shade(tint, AcrossParent(*rect, local, context.ParentRectOf(*rect)));
  if (_type == Type::Sliced && sprite.valid() && !sprite.border.empty() && quad.rotationDegrees == 0.f) {
    // Renderer pixels per local unit, so borders follow the canvas scale and the element's own.
    const float width = local.width;
    const float scale = width > 0.f ? quad.size.x / width : context.canvasScale();
    DrawSliced(context, quad.center, quad.size, scale, tint);
  } else if (sprite.valid() && sprite.width > 0 && sprite.height > 0) {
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

namespace vellomar {

void Image::DrawSliced(CanvasDrawContext& context, Vec2 center, Vec2 size, float scale,
                       const Color& tint) const {
  const SpriteBorder& border = _sprite.border;
  // Renderer pixels grow downwards, as atlas rows do: the top border comes first on both.
  const SliceSpans columns = Spans(size.x, border.left, border.right, _sprite.width, scale);
  const SliceSpans rows = Spans(size.y, border.top, border.bottom, _sprite.height, scale);
  const Vec2 topLeft = center - size * 0.5f;
  float y = topLeft.y;
  int texelY = _sprite.y;
  for (size_t row = 0; row < 3; ++row) {
    float x = topLeft.x;
    int texelX = _sprite.x;
    for (size_t column = 0; column < 3; ++column) {
      const Vec2 cell{columns.screen[column], rows.screen[row]};
      if (cell.x > 0.f && cell.y > 0.f && columns.texels[column] > 0 && rows.texels[row] > 0) {
        Sprite part = _sprite;
        part.x = texelX;
        part.y = texelY;
        part.width = columns.texels[column];
        part.height = rows.texels[row];
        context.renderer().DrawSprite(part, {x + cell.x * 0.5f, y + cell.y * 0.5f}, cell, 0.f, tint);
      }
      x += cell.x;
      texelX += columns.texels[column];
    }
    y += rows.screen[row];
    texelY += rows.texels[row];
  }
}

}  // namespace vellomar
