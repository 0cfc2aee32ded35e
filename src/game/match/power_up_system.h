#pragma once

#include "framework/core/high_speed_array.h"
#include "framework/core/vec.h"
#include "game/match/power_up_creation_info.h"
#include "game/match/power_up_pool.h"
#include "platform/scene/component.h"

namespace vellomar {

class BoxCollider2D;
class MatchService;
class PowerUpEntity;

// Owns the falling power-ups: drops them on the match's request within its limits, loses those
// that fall to the dead zone, and clears them all when a round begins or the level is cleaned.
//
// The composer sets, before the object wakes:
//  - PowerUps.Template: the power-up object (PowerUpEntity, Rigidbody2D, trigger BoxCollider2D,
//    SpriteRenderer), and PowerUps.Parent, where the falling ones live;
//  - DeadZoneLimit: the transform of the scene's DeadZone, else it is looked up;
//  - PaddleCollider: the box collider of the object that carries the Paddle; the catch is tested
//    against its sweep between frames, so a paddle that jumps across a power-up still takes it.
// The BallSystem must be in the scene before this wakes: it may be what first requests the
// MatchService, which finds the ball system then.
// One in the game scene, never cloned. Subscribes to the MatchService when it wakes and keeps the
// subscriptions until it is destroyed.
class PowerUpSystem final : public Component {
 public:
  PowerUpPool PowerUps;
  Transform* DeadZoneLimit = nullptr;
  BoxCollider2D* PaddleCollider = nullptr;
  // Falling power-ups beyond which a new one is refused.
  int maxPowerUpOnScreen = 10;
  // Blocks that must break in a round before the first drop.
  int minBlocksUntilPowerUps = 7;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Handlers of the match's signals.
  void OnPowerUpCreate(PowerUpCreationInfo info);
  void BlockBroke();
  void OnLevelClean();

  // Takes a caught power-up out of the fall; nothing for one that is not falling.
  void Dispose(PowerUpEntity& powerUp);
  // Whether `object` is the paddle that catches power-ups.
  bool IsPaddle(const GameObject& object) const;

  const HighSpeedArray<PowerUpEntity*>& trackingPowerUps() const { return _trackingPowerUps; }
  int actualBlocksBroke() const { return _actualBlocksBroke; }

 private:
  void WarmPool();
  void LoseBelowDeadZone();
  void CatchSweptByPaddle();

  HighSpeedArray<PowerUpEntity*> _trackingPowerUps{128};
  MatchService* _matchService = nullptr;
  float _deadZoneY = 0.f;
  int _actualBlocksBroke = 0;
  // Where the paddle's box and each power-up were at the last check, for the swept catch.
  Vec2 _paddleWasAt;
  bool _paddleSeen = false;
};

}  // namespace vellomar
