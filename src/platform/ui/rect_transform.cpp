/*
 * Keeps a rectangle's anchoring and its local position in step, in both directions. A changed
 * setting goes through SetAnchoring to Apply, which moves the object and then recurses into its
 * child rectangles; a move by position comes in through OnLocalChanged, which rewrites the
 * anchored position instead. The _applying flag keeps the first path from triggering the second.
 */
#include "platform/ui/rect_transform.h"

namespace vellomar {

// The parent cache is left empty, so the copy looks up its own parent. _laidOutAt is carried over
// because RemapReferences compares the copy's position with it.
RectTransform::RectTransform(const RectTransform& other)
    : Cloneable(other), _anchoring(other._anchoring), _laidOutAt(other._laidOutAt) {}
// The setters edit a copy, so SetAnchoring can still compare against the old values.
void RectTransform::SetAnchorMin(Vec2 anchor) {
  RectAnchoring next = _anchoring;
  next.anchorMin = anchor;
  SetAnchoring(next);
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
  RectAnchoring next = _anchoring;
  next.anchorMax = anchor;
  SetAnchoring(next);
}

void RectTransform::SetAnchors(Vec2 anchorMin, Vec2 anchorMax) {
  RectAnchoring next = _anchoring;
  next.anchorMin = anchorMin;
  next.anchorMax = anchorMax;
  SetAnchoring(next);
}

void RectTransform::SetPivot(Vec2 pivot) {
  RectAnchoring next = _anchoring;
  next.pivot = pivot;
  SetAnchoring(next);
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
  RectAnchoring next = _anchoring;
  next.sizeDelta = sizeDelta;
  SetAnchoring(next);
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  RectAnchoring next = _anchoring;
  next.anchoredPosition = position;
  SetAnchoring(next);
}

void RectTransform::SetAnchoring(const RectAnchoring& anchoring) {
  // Layouts re-apply the same values every frame; those must not mark the transform as moved.
  if (anchoring == _anchoring) return;
  _anchoring = anchoring;
  Apply();
}

const RectTransform* RectTransform::parentRectTransform() const {
  if (parent() != _knownParent) {
    _knownParent = parent();
    _parentRect = dynamic_cast<const RectTransform*>(_knownParent);
  }
  return _parentRect;
}

Rect RectTransform::parentRect() const {
  const RectTransform* parentRect = parentRectTransform();
  return parentRect ? parentRect->rect() : Rect{};
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
  const Rect r = rect();
  // Needed because edges count as inside: an empty rectangle would otherwise be hit along its line
  // or point.
  if (r.width <= 0.f || r.height <= 0.f) return false;
  const Vec3 local = InverseTransformPoint({world.x, world.y, position().z});
  return r.Contains({local.x, local.y});
}

// The size is worked out on each call, and asking for the parent's size climbs through the parent
// rectangles in turn.
Rect RectTransform::rect() const { return LocalRect(_anchoring, parentRect().size()); }

std::array<Vec3, 4> RectTransform::WorldCornersOf(const Rect& r) const {
  std::array<Vec3, 4> corners{Vec3{r.xMin(), r.yMin(), 0.f}, Vec3{r.xMin(), r.yMax(), 0.f},
                              Vec3{r.xMax(), r.yMax(), 0.f}, Vec3{r.xMax(), r.yMin(), 0.f}};
  TransformPoints(corners);
  return corners;
}

void RectTransform::Apply() {
  const Vec2 pivot = PivotPositionInParent(_anchoring, parentRect());
  const Vec3 local = localPosition();
  if (local.x != pivot.x || local.y != pivot.y) {
    // Without the flag, OnLocalChanged would take this move for one made by position and recompute
    // the anchored position from it.
    _applying = true;
    SetLocalPosition({pivot.x, pivot.y, local.z});
    _applying = false;
  }
  _laidOutAt = localPosition();
  // Runs even when the pivot stayed put, since a new size alone moves or resizes the children.
  LayoutChildren();
}

void RectTransform::LayoutChildren() {
  for (Transform* child : children()) {
    // A child that is a plain Transform ends the descent; rectangles below it are not laid out
    // from here.
    if (auto* childRect = dynamic_cast<RectTransform*>(child)) childRect->Apply();
  }
}

void RectTransform::OnLocalChanged() {
  if (_applying) return;
  // Moved by position: the anchored position follows so that later layouts keep the place.
  const Vec3 local = localPosition();
  // With centred anchors in a parent spanning -100 to 100, a move to x = 30 stores 30. The size
  // does not depend on this value, so the children need no new layout.
  _anchoring.anchoredPosition = AnchoredPositionFor(_anchoring, parentRect(), {local.x, local.y});
  _laidOutAt = local;
}

void RectTransform::Awake() { Apply(); }

void RectTransform::OnTransformParentChanged() {
  _knownParent = nullptr;
  Apply();
}

void RectTransform::RemapReferences(const CloneContext&) {
  // A clone placed to keep its world position was moved without notice: read its anchored
  // position off the place; one that kept its local values is laid out in its new parent.
  if (localPosition() != _laidOutAt) {
    OnLocalChanged();
  } else {
    Apply();
  }
}

}  // namespace vellomar
