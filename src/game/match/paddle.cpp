#include "game/match/paddle.h"

#include <algorithm>
#include <cmath>

#include "framework/core/service_provider.h"
#include "game/economy/game_store_service.h"
#include "game/economy/reward.h"
#include "game/match/ball_system.h"
#include "game/match/camera_limits.h"
#include "game/match/match_service.h"
#include "game/match/skin_sprite.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

// TODO(merge): the aiming guide arrives with the effects; until it is in the build the paddle
// aims without drawing it. Drop this guard (and the ones below) once it is.
#if __has_include("game/match/vfx_line_guide.h")
#include "game/match/vfx_line_guide.h"
#define VELLOMAR_HAS_LINE_GUIDE 1
#else
#define VELLOMAR_HAS_LINE_GUIDE 0
#endif

namespace vellomar {
namespace {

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
  _matchService = ServiceProvider::GetService<MatchService>();
  _storeService = ServiceProvider::GetService<GameStoreService>();
  Subscribe(true);
  HidePaddle();
}

void Paddle::OnDestroy() { Subscribe(false); }

void Paddle::Subscribe(bool subscribe) {
  if (_matchService == nullptr) return;
  MatchService& match = *_matchService;
  constexpr auto hideAtEnd = static_cast<void (Paddle::*)(MatchResult)>(&Paddle::HidePaddle);
  constexpr auto hide = static_cast<void (Paddle::*)()>(&Paddle::HidePaddle);
  Link<&Paddle::OnRoundStart>(match.OnRoundStart, subscribe);
  Link<hideAtEnd>(match.OnMatchEnded, subscribe);
  Link<hide>(match.OnLevelClean, subscribe);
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
#if VELLOMAR_HAS_LINE_GUIDE
  if (LineGuide != nullptr) LineGuide->HideGuideLines();
#endif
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
#if VELLOMAR_HAS_LINE_GUIDE
  if (LineGuide != nullptr) LineGuide->DrawGuideLines(BallVisualPosition().xy(), direction);
#else
  (void)direction;
#endif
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
  Transform& ballTransform = other.transform();
  Vec3 ballPosition = ballTransform.position();
  if (LiftOntoTop(collision, ballPosition)) ballTransform.SetPosition(ballPosition);
  // The ball's own speed limits have run already: the physics tells the ball (the moving
  // circle) of a contact before the paddle. So this bounce is the last word on the collision,
  // and the ball leaves at InitialSpeed until its next collision applies its limits again.
  const Vec3 away = ballPosition - (transform().position() + AnchorOffset);
  const float length = away.Length();
  const Vec3 direction = length < 0.00001f ? Vec3::Zero() : away / length;
  ball->SetVelocity(direction.xy() * InitialSpeed);
}

bool Paddle::LiftOntoTop(const Collision2D& collision, Vec3& ballPosition) const {
  // A paddle moved onto a ball may push it out of the box's underside, or meet it from below;
  // sent off from there it would buzz against the underside or fall out. It leaves from the
  // top instead, where the player sees it hit.
  const auto* box = dynamic_cast<const BoxCollider2D*>(&collision.otherCollider());
  const auto* circle = dynamic_cast<const CircleCollider2D*>(&collision.collider());
  if (box == nullptr || circle == nullptr) return false;
  const Vec3 boxScale = box->transform().lossyScale();
  const Vec2 half = Vec2::Scale(box->size(), {std::fabs(boxScale.x), std::fabs(boxScale.y)}) * 0.5f;
  const Vec3 ballScale = circle->transform().lossyScale();
  const float radius = circle->radius() * std::max(std::fabs(ballScale.x), std::fabs(ballScale.y));
  const Vec2 centre = box->worldCenter();
  const float top = centre.y + half.y;
  if (ballPosition.y >= top || std::fabs(ballPosition.x - centre.x) >= half.x + radius) return false;
  ballPosition.y = top + radius * 1.05f;
  return true;
}

void Paddle::RemapReferences(const CloneContext& context) {
  context.Remap(BallVisual);
  context.Remap(PaddleVisual);
#if VELLOMAR_HAS_LINE_GUIDE
  context.Remap(LineGuide);
#endif
}

}  // namespace vellomar
