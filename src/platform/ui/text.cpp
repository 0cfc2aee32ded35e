/*
 * Draws a label by mapping its rectangle to pixels, scaling the font to match, and placing the
 * text by its anchor. The text stage is marked even when there is nothing to draw.
 */
#include "platform/ui/text.h"

#include "platform/ui/canvas_draw_context.h"
#include "platform/ui/rect_transform.h"

namespace vellomar {

void Text::Draw(CanvasDrawContext& context) {
  context.renderer().MarkStage(DrawStage::Text);
  RectTransform* rect = rectTransform();
  if (rect == nullptr || _text.empty()) return;
  const Rect local = context.RectOf(*rect);
  const PixelQuad quad = ToPixelQuad(context, rect->WorldCornersOf(local));
  Renderer& renderer = context.renderer();
  // Font sizes are canvas units; the canvas's own scale and any scale of the element apply.
  const float height = local.height;
  // A rectangle 50 units high that covers 100 pixels gives 2, so font size 40 is drawn at 80
  // pixels. A nearly flat rectangle would make the division useless, so the canvas scale stands
  // in.
  const float unitsToPixels = height > 1e-3f ? quad.size.y / height : context.canvasScale();
  const float pixelSize = static_cast<float>(_fontSize) * unitsToPixels;
  const Vec2 measured = renderer.MeasureText(_text, pixelSize);
  const Vec2 topLeft = quad.center - quad.size * 0.5f;
  const float horizontal = HorizontalFraction(_alignment);
  const float x = topLeft.x + quad.size.x * horizontal;
  // Only the vertical place subtracts the measured size; horizontally, x is the anchor point and
  // the alignment passed to DrawText does the rest.
  const float y = topLeft.y + (quad.size.y - measured.y) * VerticalFractionFromTop(_alignment);
  const TextAlign align = horizontal == 0.f   ? TextAlign::Left
                          : horizontal == 1.f ? TextAlign::Right
                                              : TextAlign::Center;
  renderer.DrawText(_text, {x, y}, pixelSize, drawColor(), align);
}

}  // namespace vellomar
