/*
 * Converts between local and world space along the parent chain, and edits the hierarchy and
 * sibling order. Rotation is one angle in degrees about z, while position and scale have three
 * parts. SetParent keeps a fixed order: read the world placement, relink through the scene, settle
 * the placement, then let the scene run callbacks.
 */
#include "platform/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace vellomar {
namespace {

// Turns x and y and leaves z alone: (1, 0, 5) by 90 degrees gives (0, 1, 5).
Vec3 Rotate(Vec3 v, float degrees) {
  if (degrees == 0.f) return v;
  const float radians = degrees * (std::numbers::pi_v<float> / 180.f);
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Nothing here keeps a scale part from being zero, so each division goes through SafeDivide.
Vec3 Divide(Vec3 v, Vec3 by) { return {SafeDivide(v.x, by.x), SafeDivide(v.y, by.y), SafeDivide(v.z, by.z)}; }

}  // namespace

// Transforms take no per-frame calls and no Start.
Transform::Transform() { _phases = 0; }

// Copies the local values but not the parent or children; CloneTree links the copy itself.
Transform::Transform(const Transform& other)
    : Cloneable<Transform>(other),
      _localPosition(other._localPosition),
      _localRotation(other._localRotation),
      _localScale(other._localScale) {
  _phases = 0;
}

void Transform::SetLocalRotation(float degrees) {
  _localRotation = degrees;
  OnLocalChanged();
  MarkChanged();
}

void Transform::SetLocalScale(Vec3 scale) {
  _localScale = scale;
  OnLocalChanged();
  MarkChanged();
}

void Transform::MarkChildrenChanged() {
  for (Transform* child : _children) child->MarkChanged();
}

// Scales, then turns, then moves. With scale 2, rotation 90 and position (5, 0, 0), the point (1,
// 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (5, 2, 0).
Vec3 Transform::ToParentSpaceTurned(Vec3 local) const {
  return _localPosition + Rotate(Vec3::Scale(local, _localScale), _localRotation);
}

// Undoes those steps in reverse: (5, 2, 0) goes back through (0, 2, 0) and (2, 0, 0) to (1, 0, 0).
Vec3 Transform::FromParentSpaceTurned(Vec3 inParent) const {
  return Divide(Rotate(inParent - _localPosition, -_localRotation), _localScale);
}

// Rewrites the points in place, lifting them all one parent space at a time until they are in
// world space.
void Transform::TransformPoints(std::span<Vec3> points) const {
  for (const Transform* at = this; at != nullptr; at = at->_parent) {
    for (Vec3& point : points) point = at->ToParentSpace(point);
  }
}

// The recursion undoes the root first and this transform last, the reverse of TransformPoints.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return FromParentSpace(_parent ? _parent->InverseTransformPoint(world) : world);
}

// Leaves out position, so moving the transform does not change the result.
Vec3 Transform::TransformVector(Vec3 local) const {
  const Vec3 inParent = Rotate(Vec3::Scale(local, _localScale), _localRotation);
  return _parent ? _parent->TransformVector(inParent) : inParent;
}

Vec3 Transform::InverseTransformVector(Vec3 world) const {
  const Vec3 inParent = _parent ? _parent->InverseTransformVector(world) : world;
  return Divide(Rotate(inParent, -_localRotation), _localScale);
}

// Angles add up without wrapping: 100 under a parent at 300 gives 400.
float Transform::rotation() const { return _parent ? _parent->rotation() + _localRotation : _localRotation; }

void Transform::SetRotation(float degrees) {
  SetLocalRotation(_parent ? degrees - _parent->rotation() : degrees);
}

// Multiplies part by part and ignores rotation, so it is not exact for a turned child of an
// unevenly scaled parent.
Vec3 Transform::lossyScale() const {
  return _parent ? Vec3::Scale(_parent->lossyScale(), _localScale) : _localScale;
}

Transform& Transform::root() {
  Transform* at = this;
  while (at->_parent != nullptr) at = at->_parent;
  return *at;
}

// A transform counts as a child of itself, which lets SetParent refuse it as its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* at = this; at != nullptr; at = at->_parent)
    if (at == &ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  VM_FAIL_COND_MSG(
      parent != nullptr && parent->IsChildOf(*this),
      "Can't parent " + gameObject().name() + " under its own descendant " + parent->gameObject().name());
  // Read before the relink, since these values depend on the old parent.
  const Vec3 worldPosition = position();
  const float worldRotation = rotation();
  const Vec3 worldScale = lossyScale();
  scene().Reparent(*this, parent);
  if (worldPositionStays) {
    PlaceInWorld(worldPosition, worldRotation, worldScale);
  } else {
    MarkChanged();
  }
  // Placed first, so callbacks (OnEnable under an active parent) see the final position.
  scene().AfterReparent(*this);
}

// The new parent must be linked already. Under an unturned parent at x 5 with scale 2, world x 6
// is stored as (6 - 5) / 2 = 0.5.
void Transform::PlaceInWorld(Vec3 worldPosition, float worldRotation, Vec3 worldScale) {
  _localRotation = _parent ? worldRotation - _parent->rotation() : worldRotation;
  _localScale = _parent ? Divide(worldScale, _parent->lossyScale()) : worldScale;
  _localPosition = _parent ? _parent->InverseTransformPoint(worldPosition) : worldPosition;
  OnLocalChanged();
  MarkChanged();
}

Transform* Transform::GetChild(int index) const {
  VM_FAIL_COND_V_MSG(index < 0 || index >= childCount(), nullptr,
                     "Child index " + std::to_string(index) + " out of range for " + gameObject().name());
  return _children[static_cast<size_t>(index)];
}

// Takes the first child of each name and does not go back to try a later one of the same name.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "a//b" finds the same as "a/b".
    if (name.empty()) continue;
    const auto it = std::find_if(at->_children.begin(), at->_children.end(), [name](const Transform* child) {
      return child->gameObject().name() == name;
    });
    if (it == at->_children.end()) return nullptr;
    at = *it;
  }
  // A path without names, such as "" or "/", never leaves this transform and gives null.
  return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>& siblings = _parent ? _parent->_children : scene()._roots;
  const auto it = std::find(siblings.begin(), siblings.end(), this);
  return static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  std::vector<Transform*>& siblings = _parent ? _parent->_children : scene()._roots;
  const auto it = std::find(siblings.begin(), siblings.end(), this);
  VM_FAIL_COND(it == siblings.end());  // every transform is in its parent's or the scene's list
  siblings.erase(it);
  // The index counts places after the removal. In A, B, C, moving A to 2 leaves B, C and gives B,
  // C, A; 9 is clamped to 2 and -1 to 0.
  const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + clamped, this);
}

void Transform::SetAsLastSibling() {
  // The size still counts this transform, so the index is one too high and the clamp brings it to
  // the end.
  SetSiblingIndex(static_cast<int>(_parent ? _parent->_children.size() : scene()._roots.size()));
}

}  // namespace vellomar
