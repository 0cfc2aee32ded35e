#pragma once

#include <string_view>

#include "framework/core/vec.h"
#include "game/data/match_result.h"
#include "game/match/power_up.h"
#include "platform/scene/component.h"

namespace vellomar {

class GameStoreService;
class MatchService;
class Rigidbody2D;
class VFXLineGuide;

// The paddle: aims and launches the ball that rests on it, moves between the play area's left
// and right edges, bounces balls away from its anchor point, and throws three balls for the
// throw-balls power-up. It follows the match's signals for the life of the scene.
//
// What it expects around it:
//  - on its object, a kinematic Rigidbody2D and a BoxCollider2D (the paddle's shape). The move
//    sets the transform; the physics sweeps the box there from where it stood, carrying along
//    the balls it meets on the way, and the paddle bounces each of them;
//  - a parent at horizontal world position 0, unscaled: the move writes world anchors into the
//    local position;
//  - the scene's BallSystem composed before it wakes: the match service it requests then looks
//    for it;
//  - balls tagged "Ball", each with a CircleCollider2D;
//  - set by the composer: BallVisual (a child, so it follows), PaddleVisual, LineGuide (may stay
//    unset). AnchorOffset is best set below the box's centre by more than its half height, so
//    that a ball met on the box's side still leaves upwards.
class Paddle final : public Cloneable<Paddle> {
 public:
  static constexpr std::string_view BallTag = "Ball";

  GameObject* BallVisual = nullptr;
  GameObject* PaddleVisual = nullptr;
  VFXLineGuide* LineGuide = nullptr;
  float PaddleSize = 0.f;   // distance kept between the centre and each play-area edge
  float AngleLimit = 80.f;  // largest aim away from straight up, degrees
  float InitialSpeed = 20.f;
  Vec3 AnchorOffset;  // from the paddle's position to the point balls bounce away from

  void Awake() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void RemapReferences(const CloneContext& context) override;

  void ShowPaddle();
  void HidePaddle();
  void HidePaddle(MatchResult matchResult);
  void HideGuideLines();
  // Unit vector of the aim for t in 0 to 1 (limited): 90 + AngleLimit degrees at 0, straight up
  // at 0.5, 90 - AngleLimit at 1.
  Vec2 GetInputDirection(float input) const;
  // Horizontal position relative to the parent; the other two coordinates stay.
  void UpdatePosition(float targetPosition);

 private:
  void OnRoundStart();
  void OnBallAiming(float input);
  void OnBallLaunched(float input);
  void OnPaddleMove(float input);
  void OnPowerUpUsed(PowerUp powerUp);
  void UsePowerUpThrowBalls();
  void Subscribe(bool subscribe);
  template <auto Method, class TSignal>
  void Link(TSignal& signal, bool subscribe) {
    if (subscribe) {
      signal.template Register<Method>(*this);
    } else {
      signal.template Unregister<Method>(*this);
    }
  }
  Vec3 BallVisualPosition() const;

  MatchService* _matchService = nullptr;
  GameStoreService* _storeService = nullptr;
};

}  // namespace vellomar
