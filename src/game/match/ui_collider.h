#pragma once

#include "platform/scene/component.h"

namespace vellomar {

class BoxCollider2D;
class RectTransform;

// Keeps the 2D box collider of a UI element the size of the element's rectangle, so elements the
// UI lays out (the blocks) collide where they are drawn. It resizes when activated, 1 s later and
// then every 5 s of game time while active — never every frame, so thousands of blocks cost one
// time comparison each per frame; a size change is picked up within 5 s.
//
// Expects a RectTransform and a BoxCollider2D on its object. The collider's offset stays as
// authored.
class UICollider : public Cloneable<UICollider> {
 public:
  static constexpr double kFirstRepeat = 1.0;
  static constexpr double kRepeatInterval = 5.0;

  UICollider() = default;
  UICollider(const UICollider& other) : Cloneable<UICollider>(other) {}

  void UpdateCollider();

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void FindCollider();

  BoxCollider2D* _collider = nullptr;
  RectTransform* _rect = nullptr;
  double _nextUpdate = 0.0;  // game time of the next resize
};

}  // namespace vellomar
