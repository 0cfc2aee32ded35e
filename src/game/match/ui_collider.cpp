/*
 * Derives a box collider's size from the world corners of its UI rectangle, when enabled and then
 * on a timer checked in Update.
 */
#include "game/match/ui_collider.h"

#include "platform/physics/box_collider_2d.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/rect_transform.h"

namespace vellomar {

void UICollider::FindCollider() {
  _collider = gameObject().GetComponent<BoxCollider2D>();
  _rect = dynamic_cast<RectTransform*>(&transform());
}

void UICollider::Awake() { FindCollider(); }

void UICollider::OnEnable() {
  FindCollider();
  UpdateCollider();
  _nextUpdate = Time::time() + kFirstRepeat;
}

void UICollider::Update() {
  if (Time::time() < _nextUpdate) return;
  UpdateCollider();
  _nextUpdate = Time::time() + kRepeatInterval;
}

void UICollider::UpdateCollider() {
  if (_collider == nullptr || _rect == nullptr) return;
  const auto corners = _rect->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
  const Vec3 scale = transform().lossyScale();
  // A zero scale would divide by zero below, so the collider keeps its last size.
  if (scale.x == 0.f || scale.y == 0.f) return;
  // Dividing by the scale turns world extent into local size: 3 units wide at scale 1.5 gives 2.
  const Vec2 size{(corners[2].x - corners[0].x) / scale.x, (corners[2].y - corners[0].y) / scale.y};
  // An unchanged size leaves the physics body alone.
  if (size == _collider->size()) return;
  _collider->SetSize(size);
}

}  // namespace vellomar
