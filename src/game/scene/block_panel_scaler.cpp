/*
 * Fits once on waking, then refits when the parent's size differs from the one the last fit
 * stored; a changed margin or panel size alone needs a direct call to Fit.
 */
#include "game/scene/block_panel_scaler.h"

#include <algorithm>

#include "platform/ui/rect_transform.h"

namespace vellomar {

void BlockPanelScaler::Awake() {
  _rect = dynamic_cast<RectTransform*>(&transform());
  Fit();
}

void BlockPanelScaler::LateUpdate() {
  if (_rect == nullptr) return;
  const Rect parent = _rect->parentRect();
  if (parent.width == _parentWidth && parent.height == _parentHeight) return;
  Fit();
}

float BlockPanelScaler::ScaleFor(float panelWidth, float panelHeight, float parentWidth,
                                 float parentHeight) const {
  if (!(panelWidth > 0.f) || !(panelHeight > 0.f)) return 1.f;
  const float byWidth = std::max(0.f, parentWidth - 2.f * SideMargin) / panelWidth;
  const float byHeight = std::max(0.f, parentHeight * MaxHeightShare) / panelHeight;
  // With the default limits, a 1000 by 1200 panel in a 1080 by 1920 parent gets min(1.04, 0.88) =
  // 0.88.
  return std::min(byWidth, byHeight);
}

void BlockPanelScaler::Fit() {
  if (_rect == nullptr) return;
  const Rect parent = _rect->parentRect();
  _parentWidth = parent.width;
  _parentHeight = parent.height;
  const Rect own = _rect->rect();
  const float scale = ScaleFor(own.width, own.height, parent.width, parent.height);
  // Zero comes from a parent no wider than its margins or without height; the last scale stays, as
  // zero would collapse the panel.
  if (scale > 0.f) _rect->SetLocalScale({scale, scale, 1.f});
}

}  // namespace vellomar
