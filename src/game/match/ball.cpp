#include "game/match/ball.h"

#include <cmath>

#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"

namespace vellomar {

namespace {

// The magnitude held within [minimum, maximum], with the component's sign (0 counts as positive).
float LimitComponent(float component, float minimum, float maximum) {
  float magnitude = std::fabs(component);
  if (magnitude < minimum) {
    magnitude = minimum;
  } else if (magnitude > maximum) {
    magnitude = maximum;
  }
  return component < 0.f ? -magnitude : magnitude;
}

// Shorter than this a vector has no direction to keep.
constexpr float kNoLength = 0.00001f;

}  // namespace

Vec2 Ball::LimitSpeed(Vec2 velocity) const {
  Vec2 limited{LimitComponent(velocity.x, minSpeedX, maxSpeedX),
               LimitComponent(velocity.y, minSpeedY, maxSpeedY)};
  const float length = limited.Length();
  if (length < minSpeedMagnitude)
    limited = length > kNoLength ? limited * (minSpeedMagnitude / length) : Vec2::Zero();
  return limited;
}

void Ball::Awake() {
  if (Rigidbody == nullptr) Rigidbody = gameObject().GetComponent<::vellomar::Rigidbody2D>();
  if (SpriteRenderer == nullptr) SpriteRenderer = gameObject().GetComponent<::vellomar::SpriteRenderer>();
}

void Ball::OnDisable() { _firstHit = true; }

void Ball::OnCollisionEnter2D(const Collision2D&) {
  // The first contact after the ball is put into play (the launch off the paddle, a split
  // ball's first wall) keeps the velocity the physics gave it.
  if (_firstHit) {
    _firstHit = false;
    return;
  }
  if (Rigidbody == nullptr) return;
  // A bounce mostly turns a velocity already within the limits: nothing to write back then.
  const Vec2 velocity = Rigidbody->velocity();
  const Vec2 limited = LimitSpeed(velocity);
  if (limited != velocity) Rigidbody->SetVelocity(limited);
}

void Ball::RemapReferences(const CloneContext& context) {
  context.Remap(Rigidbody);
  context.Remap(SpriteRenderer);
}

}  // namespace vellomar
