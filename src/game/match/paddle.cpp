#include "game/match/paddle.h"

#include <algorithm>

#include "framework/core/log.h"
#include "framework/core/service_provider.h"
#include "game/config/reward.h"
#include "game/economy/game_store_service.h"
#include "game/match/ball_system.h"
#include "game/match/camera_limits.h"
#include "game/match/match_service.h"
#include "game/match/skin_sprite.h"
#include "game/match/vfx_line_guide.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

namespace vellomar {
namespace {

// A contact normal (out of the ball, into the paddle) pointing up by more than this: the ball met
// the underside, or a corner nearly straight under it.
constexpr float kFromBelow = 0.9f;

// Thrown balls leave at 30, 90 and 150 degrees, in that order.
constexpr Vec3 kThrowDirections[] = {{0.8660254f, 0.5f, 0.f}, {0.f, 1.f, 0.f}, {-0.8660254f, 0.5f, 0.f}};

void GiveSkin(const GameObject* visual, const Reward* skin) {
  if (visual == nullptr || skin == nullptr) return;
  // The visual may be hidden right now (after a launch, after a match ended).
  auto* renderer = visual->GetComponentInChildren<SpriteRenderer>(true);
  if (renderer == nullptr) return;
  const Sprite sprite = FindSkinSprite(visual->scene(), *skin);
  if (sprite.valid()) renderer->sprite = sprite;
}

}  // namespace

void Paddle::Awake() {
  if (gameObject().GetComponent<BoxCollider2D>() == nullptr)
    Log::Error("Paddle on '" + gameObject().name() + "' has no BoxCollider2D to bounce balls with");
  _matchService = ServiceProvider::GetService<MatchService>();
  _storeService = ServiceProvider::GetService<GameStoreService>();
  Subscribe(true);
  HidePaddle();
}

void Paddle::OnDestroy() { Subscribe(false); }

void Paddle::Subscribe(bool subscribe) {
  if (_matchService == nullptr) return;
  MatchService& match = *_matchService;
  constexpr auto kHideAtEnd = static_cast<void (Paddle::*)(MatchResult)>(&Paddle::HidePaddle);
  constexpr auto kHide = static_cast<void (Paddle::*)()>(&Paddle::HidePaddle);
  Link<&Paddle::OnRoundStart>(match.OnRoundStart, subscribe);
  Link<kHideAtEnd>(match.OnMatchEnded, subscribe);
  Link<kHide>(match.OnLevelClean, subscribe);
  Link<&Paddle::OnBallAiming>(match.OnRequestAimingBall, subscribe);
  Link<&Paddle::OnBallLaunched>(match.OnRequestLaunchBall, subscribe);
  Link<&Paddle::OnPaddleMove>(match.OnRequestPaddleMove, subscribe);
  Link<&Paddle::OnPowerUpUsed>(match.OnPowerUpUsed, subscribe);
}

void Paddle::ShowPaddle() {
  if (PaddleVisual != nullptr) PaddleVisual->SetActive(true);
}

void Paddle::HidePaddle() {
  if (PaddleVisual != nullptr) PaddleVisual->SetActive(false);
}

void Paddle::HidePaddle(MatchResult matchResult) {
  (void)matchResult;
  HidePaddle();
}

void Paddle::HideGuideLines() {
  if (LineGuide != nullptr) LineGuide->HideGuideLines();
}

Vec2 Paddle::GetInputDirection(float input) const {
  const float t = std::clamp(input, 0.f, 1.f);
  return BallSystem::GetDirection((90.f + AngleLimit) + t * ((90.f - AngleLimit) - (90.f + AngleLimit)));
}

void Paddle::UpdatePosition(float targetPosition) {
  Vec3 position = transform().localPosition();
  position.x = targetPosition;
  transform().SetLocalPosition(position);
}

Vec3 Paddle::BallVisualPosition() const {
  return BallVisual != nullptr ? BallVisual->transform().position() : transform().position();
}

void Paddle::OnRoundStart() {
  UpdatePosition(0.f);
  if (_storeService != nullptr) {
    GiveSkin(PaddleVisual, _storeService->GetCurrentRacketEquipped());
    GiveSkin(BallVisual, _storeService->GetCurrentBallEquipped());
  }
  if (BallVisual != nullptr) BallVisual->SetActive(true);
  HideGuideLines();
  ShowPaddle();
}

void Paddle::OnBallAiming(float input) {
  if (BallVisual != nullptr) BallVisual->SetActive(true);
  const Vec2 direction = GetInputDirection(input);
  if (LineGuide != nullptr) LineGuide->DrawGuideLines(BallVisualPosition().xy(), direction);
}

void Paddle::OnBallLaunched(float input) {
  if (BallVisual != nullptr) BallVisual->SetActive(false);
  HideGuideLines();
  if (_matchService == nullptr) return;
  _matchService->CreateBall(BallVisualPosition(), Vec3(GetInputDirection(input)), InitialSpeed, 0.f);
}

void Paddle::OnPaddleMove(float input) {
  const float t = std::clamp(input, 0.f, 1.f);
  const float left = CameraLimits::WorldLeftAnchor() + PaddleSize;
  const float right = CameraLimits::WorldRightAnchor() - PaddleSize;
  UpdatePosition(left + t * (right - left));
}

void Paddle::OnPowerUpUsed(PowerUp powerUp) {
  if (powerUp == PowerUp::THROW_BALLS) UsePowerUpThrowBalls();
}

void Paddle::UsePowerUpThrowBalls() {
  if (_matchService == nullptr) return;
  // Not limited by the ball limit: three balls whatever is in play.
  for (const Vec3& direction : kThrowDirections) {
    _matchService->CreateBall(BallVisualPosition(), direction, InitialSpeed, 1.f);
  }
}

void Paddle::OnCollisionEnter2D(const Collision2D& collision) {
  GameObject& other = collision.gameObject();
  if (!other.CompareTag(BallTag)) return;
  Rigidbody2D* ball = collision.rigidbody();
  if (ball == nullptr) return;
  // A ball met from below (it rose into the underside) keeps the bounce the physics gave it:
  // sent away from an anchor below the paddle it would go straight back in and buzz there.
  if (collision.GetContact(0).normal.y > kFromBelow) return;
  // The ball's own speed limits have run already: the physics tells the ball (the moving
  // circle) of a contact before the paddle. So this bounce is the last word on the collision,
  // and the ball leaves at InitialSpeed until its next collision applies its limits again.
  const Vec3 away = other.transform().position() - (transform().position() + AnchorOffset);
  const float length = away.Length();
  const Vec3 direction = length < 0.00001f ? Vec3::Zero() : away / length;
  ball->SetVelocity(direction.xy() * InitialSpeed);
}

void Paddle::RemapReferences(const CloneContext& context) {
  context.Remap(BallVisual);
  context.Remap(PaddleVisual);
  context.Remap(LineGuide);
}

}  // namespace vellomar
