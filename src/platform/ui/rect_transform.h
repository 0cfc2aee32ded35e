#pragma once

#include <array>
#include <typeinfo>
#include <utility>

#include "platform/scene/transform.h"
#include "platform/ui/rect.h"
#include "platform/ui/rect_layout.h"

namespace vellomar {

// A Transform that places its object as a rectangle inside its parent's rectangle: anchors,
// pivot, size delta and anchored position. The local position stays the stored truth; changing
// the rectangle's settings (or the parent's size) moves it, and moving the object by position
// changes the anchored position. A parent that is no RectTransform counts as a rectangle of
// size 0 at its origin.
class RectTransform : public Cloneable<RectTransform, Transform> {
 public:
  RectTransform() = default;
  RectTransform(const RectTransform& other);

  Vec2 anchorMin() const { return _anchoring.anchorMin; }
  void SetAnchorMin(Vec2 anchor);
  Vec2 anchorMax() const { return _anchoring.anchorMax; }
  void SetAnchorMax(Vec2 anchor);
  // Both anchors at once (one layout pass).
  void SetAnchors(Vec2 anchorMin, Vec2 anchorMax);
  Vec2 pivot() const { return _anchoring.pivot; }
  void SetPivot(Vec2 pivot);
  Vec2 sizeDelta() const { return _anchoring.sizeDelta; }
  void SetSizeDelta(Vec2 sizeDelta);
  Vec2 anchoredPosition() const { return _anchoring.anchoredPosition; }
  void SetAnchoredPosition(Vec2 position);
  const RectAnchoring& anchoring() const { return _anchoring; }
  void SetAnchoring(const RectAnchoring& anchoring);

  // The rectangle in local space: the pivot is the origin.
  Rect rect() const;
  // World corners: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec3, 4> GetWorldCorners() const { return WorldCornersOf(rect()); }
  // The same corners of `local`, a rectangle in local space, for a caller that has rect() at hand.
  std::array<Vec3, 4> WorldCornersOf(const Rect& local) const;
  // The rectangle of the parent this one is laid out in (zero for a plain Transform parent).
  Rect parentRect() const;
  // Whether a world point lies inside the rectangle (edges included).
  bool ContainsWorldPoint(Vec2 world) const;

  // A new or reparented rectangle is laid out in its parent, keeping its anchoring (a parent
  // change that keeps the world position then reads the anchored position off the new place).
  void Awake() override;
  void OnTransformParentChanged() override;
  void RemapReferences(const CloneContext& context) override;

 protected:
  void OnLocalChanged() override;

 private:
  // Moves the object to where its settings put it, then lays its children out again.
  void Apply();
  void LayoutChildren();

  const RectTransform* parentRectTransform() const;

  RectAnchoring _anchoring{};
  bool _applying = false;
  Vec3 _laidOutAt{};  // the local position as last laid out or read
  // The parent as a RectTransform, looked up again only when the parent changes (layouts and
  // raycasts ask for it often).
  mutable const Transform* _knownParent = nullptr;
  mutable const RectTransform* _parentRect = nullptr;
};

// The transform as a RectTransform, or null; the plain RectTransform is told apart cheaply.
inline const RectTransform* AsRectTransform(const Transform& transform) {
  if (typeid(transform) == typeid(RectTransform)) return static_cast<const RectTransform*>(&transform);
  return dynamic_cast<const RectTransform*>(&transform);
}
inline RectTransform* AsRectTransform(Transform& transform) {
  return const_cast<RectTransform*>(AsRectTransform(std::as_const(transform)));
}

}  // namespace vellomar
