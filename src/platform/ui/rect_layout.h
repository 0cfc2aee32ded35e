#pragma once

#include "framework/core/vec.h"
#include "platform/ui/rect.h"

namespace vellomar {

// The authored placement of a UI rectangle inside its parent's rectangle. Anchors and pivot are
// fractions of the parent's size (0,0 bottom-left, 1,1 top-right); sizeDelta is what the
// rectangle adds to the span between its anchors; anchoredPosition moves the pivot away from
// the point the anchors and the pivot pick in the parent.
struct RectAnchoring {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100.f, 100.f};
  Vec2 anchoredPosition{0.f, 0.f};

  friend constexpr bool operator==(const RectAnchoring&, const RectAnchoring&) = default;
};

// The rectangle in its own local space, where the pivot is the origin.
Rect LocalRect(const RectAnchoring& anchoring, Vec2 parentSize);

// Where the pivot sits in the parent's local space, given the parent's rectangle there.
Vec2 PivotPositionInParent(const RectAnchoring& anchoring, const Rect& parentRect);

// The anchored position that puts the pivot at `pivotPosition` in the parent's local space.
Vec2 AnchoredPositionFor(const RectAnchoring& anchoring, const Rect& parentRect, Vec2 pivotPosition);

}  // namespace vellomar
