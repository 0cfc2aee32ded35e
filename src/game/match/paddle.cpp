#include "game/match/paddle.h"

#include <algorithm>
#include <cmath>

#include "framework/core/log.h"
#include "framework/core/service_provider.h"
#include "game/config/reward.h"
#include "game/economy/game_store_service.h"
#include "game/match/ball.h"
#include "game/match/ball_system.h"
#include "game/match/camera_limits.h"
#include "game/match/match_service.h"
#include "game/match/skin_sprite.h"
#include "game/match/vfx_line_guide.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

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
  _box = gameObject().GetComponent<BoxCollider2D>();
  if (_box == nullptr)
    Log::Error("Paddle on '" + gameObject().name() + "' has no BoxCollider2D to bounce balls with");
  _ballSystem = scene().FindObjectOfType<BallSystem>(true);
  _sweptFromKnown = false;
  _matchService = ServiceProvider::GetService<MatchService>();
  _storeService = ServiceProvider::GetService<GameStoreService>();
  Subscribe(true);
  HidePaddle();
}

void Paddle::OnDisable() { _sweptFromKnown = false; }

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
  const auto* circle = dynamic_cast<const CircleCollider2D*>(&collision.collider());
  if (ball == nullptr) return;
  // The ball's own speed limits have run already: the physics tells the ball (the moving
  // circle) of a contact before the paddle. So this bounce is the last word on the collision,
  // and the ball leaves at InitialSpeed until its next collision applies its limits again.
  SendOff(other.transform(), *ball, circle != nullptr ? WorldRadius(*circle) : 0.f,
          _box != nullptr ? _box->worldCenter() : transform().position().xy());
}

void Paddle::FixedUpdate() {
  // Runs before the physics step: the box still stands where the last step left it, the
  // transform already where the finger put it since.
  if (_box == nullptr || !_box->isActiveAndEnabled()) {
    _sweptFromKnown = false;
    return;
  }
  const Vec2 now = BoxCentre();
  if (_sweptFromKnown && !(now == _sweptFrom) && _ballSystem != nullptr)
    StrikeBallsSweptOver(_sweptFrom, now);
  _sweptFrom = now;
  _sweptFromKnown = true;
}

void Paddle::StrikeBallsSweptOver(Vec2 from, Vec2 to) {
  // The paddle jumps from one place to the next; a ball it jumped across would never touch
  // it. Balls the box overlaps where it lands are the physics' own (pushed out, bounced).
  const Vec2 half = BoxHalfSize();
  // A move shorter than the box leaves no gap between where it stood and where it lands, and no
  // ball waits inside the box where it stood: only a longer jump can pass a ball by.
  if (std::fabs(to.x - from.x) < 2.f * half.x && std::fabs(to.y - from.y) < 2.f * half.y) return;
  const Vec2 low{std::min(from.x, to.x) - half.x, std::min(from.y, to.y) - half.y};
  const Vec2 high{std::max(from.x, to.x) + half.x, std::max(from.y, to.y) + half.y};
  for (int32_t i = 0; i < _ballSystem->BallsInPlay(); ++i) {
    Ball& ball = _ballSystem->BallInPlay(i);
    if (ball.Rigidbody == nullptr || ball.Rigidbody->velocity().y >= 0.f) continue;
    const Vec3 at = ball.transform().position();
    // Cheap test first, with the box's half height as a bound on the radius.
    if (at.x < low.x - half.y || at.x > high.x + half.y || at.y < low.y - half.y || at.y > high.y + half.y)
      continue;
    if (!ball.gameObject().CompareTag(BallTag)) continue;
    const auto* circle = ball.gameObject().GetComponent<CircleCollider2D>();
    const float radius = circle != nullptr ? WorldRadius(*circle) : 0.f;
    const bool inSweep =
        at.x > low.x - radius && at.x < high.x + radius && at.y > low.y - radius && at.y < high.y + radius;
    const bool atLanding =
        std::fabs(at.x - to.x) < half.x + radius && std::fabs(at.y - to.y) < half.y + radius;
    if (inSweep && !atLanding) SendOff(ball.transform(), *ball.Rigidbody, radius, to);
  }
}

void Paddle::SendOff(Transform& ball, Rigidbody2D& body, float radius, Vec2 boxCentre) const {
  Vec3 position = ball.position();
  // A paddle moved onto a ball may push it out of the box's underside, or meet it from below;
  // sent off from there it would buzz against the underside or fall out. It leaves from the top
  // instead, where the player sees it hit.
  const Vec2 half = BoxHalfSize();
  const float top = boxCentre.y + half.y;
  if (position.y < top && std::fabs(position.x - boxCentre.x) < half.x + radius) {
    position.y = top + radius * 1.05f;
    ball.SetPosition(position);
  }
  const Vec3 away = position - (transform().position() + AnchorOffset);
  const float length = away.Length();
  const Vec3 direction = length < 0.00001f ? Vec3::Zero() : away / length;
  body.SetVelocity(direction.xy() * InitialSpeed);
}

Vec2 Paddle::BoxCentre() const {
  const Vec3 offset = transform().TransformVector(Vec3(_box != nullptr ? _box->offset() : Vec2{}));
  return transform().position().xy() + offset.xy();
}

Vec2 Paddle::BoxHalfSize() const {
  if (_box == nullptr) return {};
  const Vec3 scale = transform().lossyScale();
  return Vec2::Scale(_box->size(), {std::fabs(scale.x), std::fabs(scale.y)}) * 0.5f;
}

float Paddle::WorldRadius(const CircleCollider2D& circle) {
  const Vec3 scale = circle.transform().lossyScale();
  return circle.radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

void Paddle::RemapReferences(const CloneContext& context) {
  context.Remap(BallVisual);
  context.Remap(PaddleVisual);
  context.Remap(LineGuide);
}

}  // namespace vellomar
