#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "framework/core/vec.h"
#include "platform/scene/component.h"

namespace vellomar {

// Position, rotation about z (degrees, counter-clockwise) and scale of an object relative to its
// parent, and the hierarchy itself: parent and ordered children.
//
// Every object has exactly one Transform, its first component, made when the object is created.
// UI rectangles derive from it: `RectTransform : Cloneable<RectTransform, Transform>` keeps the
// local position as the one stored truth (as here) and recomputes it from anchors, pivot and size
// when those change; objects that need one are made with `Scene::CreateObjectWith<RectTransform>`.
// World values are computed through the parent chain on demand; hierarchies are shallow.
// Rotation and non-uniform scale do not combine into skew: the world rotation is the sum of the
// rotations and the lossy scale the product of the scales, as a 2D game needs.
class Transform : public Cloneable<Transform> {
 public:
  Transform();
  Transform(const Transform& other);

  Vec3 localPosition() const { return _localPosition; }
  void SetLocalPosition(Vec3 position);
  float localRotation() const { return _localRotation; }
  void SetLocalRotation(float degrees);
  Vec3 localScale() const { return _localScale; }
  void SetLocalScale(Vec3 scale);

  Vec3 position() const;  // inline below, with TransformPoint: read and written by every ball every step
  void SetPosition(Vec3 position);
  float rotation() const;
  void SetRotation(float degrees);
  Vec3 lossyScale() const;

  // Local point of this transform → world, and back.
  Vec3 TransformPoint(Vec3 local) const;
  // TransformPoint of each point in place, the same values in one walk up the parents.
  void TransformPoints(std::span<Vec3> points) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  // Like the points, without the translation (sizes and offsets).
  Vec3 TransformVector(Vec3 local) const;
  Vec3 InverseTransformVector(Vec3 world) const;

  Transform* parent() const { return _parent; }
  Transform& root();
  // With worldPositionStays the world position, rotation and scale are kept and the local values
  // change; without, the local values are kept. A parent inside this subtree is refused (logged).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too

  int childCount() const { return static_cast<int>(_children.size()); }
  // The i-th child in sibling order; nullptr (and a log line) out of range.
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return _children; }
  // A descendant by name or by a path of names "a/b/c" below this one, inactive ones included.
  Transform* Find(std::string_view path) const;

  // Position among the siblings (the scene's root list for a root).
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Set whenever this transform or an ancestor moves, turns, scales or is reparented; cleared
  // by whoever follows transforms (the physics grid, layout).
  bool hasChanged() const { return _hasChanged; }
  void SetHasChanged(bool changed) { _hasChanged = changed; }

 protected:
  // After this transform's local values changed (before the subtree is marked).
  virtual void OnLocalChanged() {}

 private:
  friend class Scene;
  void MarkChanged();
  void MarkChildrenChanged();
  // Local values that put this transform at the given world values under its parent.
  void PlaceInWorld(Vec3 worldPosition, float worldRotation, Vec3 worldScale);
  Vec3 ToParentSpace(Vec3 local) const;
  Vec3 FromParentSpace(Vec3 inParent) const;
  // The same values, turned by the transform's rotation (out of line: the trigonometry).
  Vec3 ToParentSpaceTurned(Vec3 local) const;
  Vec3 FromParentSpaceTurned(Vec3 inParent) const;

  Vec3 _localPosition;
  float _localRotation = 0.f;
  Vec3 _localScale = Vec3::One();
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  bool _hasChanged = true;
};

// Inline: thousands of balls and effects move one level below a root every step, and a call per
// step of the walk cost more than the arithmetic. The values are those of the full walk.

inline float SafeDivide(float value, float by) { return by != 0.f ? value / by : 0.f; }

inline Vec3 Transform::ToParentSpace(Vec3 local) const {
  if (_localRotation != 0.f) return ToParentSpaceTurned(local);
  return _localPosition + Vec3::Scale(local, _localScale);
}

inline Vec3 Transform::FromParentSpace(Vec3 inParent) const {
  if (_localRotation != 0.f) return FromParentSpaceTurned(inParent);
  const Vec3 offset = inParent - _localPosition;
  return {SafeDivide(offset.x, _localScale.x), SafeDivide(offset.y, _localScale.y),
          SafeDivide(offset.z, _localScale.z)};
}

// A walk up the parents rather than a call per level.
inline Vec3 Transform::TransformPoint(Vec3 local) const {
  for (const Transform* at = this; at != nullptr; at = at->_parent) local = at->ToParentSpace(local);
  return local;
}

inline Vec3 Transform::position() const {
  return _parent != nullptr ? _parent->TransformPoint(_localPosition) : _localPosition;
}

inline void Transform::SetPosition(Vec3 position) {
  if (_parent == nullptr) {
    SetLocalPosition(position);
  } else if (_parent->_parent == nullptr) {
    SetLocalPosition(_parent->FromParentSpace(position));
  } else {
    SetLocalPosition(_parent->InverseTransformPoint(position));
  }
}

inline void Transform::SetLocalPosition(Vec3 position) {
  _localPosition = position;
  OnLocalChanged();
  MarkChanged();
}

inline void Transform::MarkChanged() {
  _hasChanged = true;
  if (!_children.empty()) MarkChildrenChanged();
}

}  // namespace vellomar
