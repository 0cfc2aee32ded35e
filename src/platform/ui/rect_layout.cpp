/*
 * Converts between a rectangle's anchoring and its size and position, without touching any stored
 * state. PivotPositionInParent and AnchoredPositionFor are inverses because both measure from the
 * same reference point.
 */
#include "platform/ui/rect_layout.h"

namespace vellomar {
namespace {

// The point of the parent rectangle the anchors and the pivot select, before the anchored offset.
Vec2 AnchorReference(const RectAnchoring& a, const Rect& parentRect) {
  // Anchors at 0.25 and 0.75 with pivot 0.5 select 0.5 of the parent.
  const Vec2 fraction{a.anchorMin.x + (a.anchorMax.x - a.anchorMin.x) * a.pivot.x,
                      a.anchorMin.y + (a.anchorMax.y - a.anchorMin.y) * a.pivot.y};
  return {parentRect.x + parentRect.width * fraction.x, parentRect.y + parentRect.height * fraction.y};
}

}  // namespace

Rect LocalRect(const RectAnchoring& a, Vec2 parentSize) {
  // Anchors 0 to 1 in a parent 300 wide with sizeDelta -20 give 280.
  const Vec2 size{parentSize.x * (a.anchorMax.x - a.anchorMin.x) + a.sizeDelta.x,
                  parentSize.y * (a.anchorMax.y - a.anchorMin.y) + a.sizeDelta.y};
  return {-a.pivot.x * size.x, -a.pivot.y * size.y, size.x, size.y};
}

Vec2 PivotPositionInParent(const RectAnchoring& a, const Rect& parentRect) {
  return AnchorReference(a, parentRect) + a.anchoredPosition;
}

Vec2 AnchoredPositionFor(const RectAnchoring& a, const Rect& parentRect, Vec2 pivotPosition) {
  return pivotPosition - AnchorReference(a, parentRect);
}

}  // namespace vellomar
