#pragma once

#include "framework/core/vec.h"
#include "platform/scene/component.h"

namespace vellomar {

class Rigidbody2D;
class SpriteRenderer;

// Sits on every ball and keeps its speed within limits whenever it collides. Expects a
// Rigidbody2D (and, to show a skin, a SpriteRenderer) on its object; found there in Awake when
// the references are not set.
//
// Contacts reach the ball before the object it hit (the moving circle is the contact's first
// object), so these limits run before any bounce the other object gives it: the paddle's aimed
// bounce overrides them on that same collision, and the ball leaves the paddle at the paddle's
// speed until its next collision applies the limits again.
class Ball final : public Cloneable<Ball> {
 public:
  ::vellomar::Rigidbody2D* Rigidbody = nullptr;
  ::vellomar::SpriteRenderer* SpriteRenderer = nullptr;

  float maxSpeedX = 12.f;
  float maxSpeedY = 4.f;
  float minSpeedX = 0.75f;
  float minSpeedY = 0.75f;
  float minSpeedMagnitude = 7.f;

  // The limits applied to a velocity (both components limited, then the length raised to the
  // minimum).
  Vec2 LimitSpeed(Vec2 velocity) const;
  // True until the ball's first collision since it was put into play.
  bool firstHit() const { return _firstHit; }

  void Awake() override;
  void OnDisable() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void RemapReferences(const CloneContext& context) override;

 private:
  bool _firstHit = true;
};

}  // namespace vellomar
