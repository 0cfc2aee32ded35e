#pragma once

#include "framework/core/vec.h"
#include "game/match/power_up.h"
#include "game/match/power_up_creation_info.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"

namespace vellomar {

class BoxCollider2D;
class MatchService;
class PowerUpSystem;
class Rigidbody2D;
class SpriteRenderer;

// One falling power-up. Sits on the power-up template beside a Rigidbody2D, a SpriteRenderer and
// a trigger collider (the references below are set on the template and follow its clones).
// Touching the paddle catches it: it goes back to its system and the power-up takes effect;
// balls, blocks and walls pass through.
class PowerUpEntity final : public Cloneable<PowerUpEntity> {
 public:
  Rigidbody2D* Rigidbody = nullptr;
  SpriteRenderer* Renderer = nullptr;
  Sprite SplitBalls;
  Sprite ThrowBalls;

  void Awake() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void RemapReferences(const CloneContext& context) override;

  // Prepares a power-up just taken from the pool: its kind, its picture and who owns it.
  void Config(PowerUpSystem& controller, const PowerUpCreationInfo& config);
  // Back to the system, then the effect at once; the stock is not touched. Only while active.
  void Catch();

  ::vellomar::PowerUp powerUpType() const { return _powerUpType; }
  // Its trigger box, found when it wakes.
  BoxCollider2D* collider() const { return _collider; }
  // Where its system's swept catch last saw it.
  Vec2 sweptFrom() const { return _sweptFrom; }
  void SetSweptFrom(Vec2 position) { _sweptFrom = position; }

 private:
  PowerUpSystem* _controller = nullptr;
  ::vellomar::PowerUp _powerUpType = PowerUp::THROW_BALLS;
  MatchService* _matchService = nullptr;
  BoxCollider2D* _collider = nullptr;
  Vec2 _sweptFrom;
};

}  // namespace vellomar
