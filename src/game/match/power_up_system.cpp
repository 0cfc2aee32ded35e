#include "game/match/power_up_system.h"

#include <cmath>

#include "framework/core/check.h"
#include "framework/core/service_provider.h"
#include "game/match/dead_zone.h"
#include "game/match/match_service.h"
#include "game/match/power_up_entity.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/shape_query.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

namespace vellomar {
namespace {

struct WorldBox {
  Vec2 centre;
  Vec2 half;
};

WorldBox BoxOf(const BoxCollider2D& collider) {
  const Vec3 scale = collider.transform().lossyScale();
  const Vec2 absScale{std::fabs(scale.x), std::fabs(scale.y)};
  return {collider.transform().position().xy() + Vec2::Scale(collider.offset(), scale.xy()),
          Vec2::Scale(collider.size(), absScale) * 0.5f};
}

// Whether two boxes moving in straight lines over the same interval touch at some moment of it:
// the path of one centre relative to the other against their summed half sizes.
bool SweptBoxesTouch(Vec2 aFrom, Vec2 aTo, Vec2 bFrom, Vec2 bTo, Vec2 summedHalf) {
  const Vec2 from = aFrom - bFrom;
  const Vec2 to = aTo - bTo;
  float enter = 0.f;
  float exit = 0.f;
  int axis = -1;
  const Aabb reach{-summedHalf, summedHalf};
  if (!SlabInterval(Segment::Of(from, to - from), reach, enter, exit, axis)) return false;
  return enter <= 1.f && exit >= 0.f;
}

}  // namespace

void PowerUpSystem::Awake() {
  if (DeadZoneLimit == nullptr) DeadZoneLimit = DeadZone::FindIn(scene());
  VM_WARN_FAIL_COND_MSG(DeadZoneLimit == nullptr,
                        "PowerUpSystem has no DeadZoneLimit: power-ups are never lost.");
  if (PowerUps.Template != nullptr) PowerUps.Template->gameObject().SetActive(false);
  _matchService = ServiceProvider::GetService<MatchService>();
  VM_FAIL_COND_MSG(_matchService == nullptr, "PowerUpSystem found no MatchService.");
  _matchService->OnRoundStart.Register<&PowerUpSystem::OnLevelClean>(*this);
  _matchService->OnRequestCreatePowerUp.Register<&PowerUpSystem::OnPowerUpCreate>(*this);
  _matchService->OnBlockBroke.Register<&PowerUpSystem::BlockBroke>(*this);
  _matchService->OnLevelClean.Register<&PowerUpSystem::OnLevelClean>(*this);
  WarmPool();
}

// Every power-up that can fall at once is made now, so a drop never clones one in play: a request
// is refused only once more than the limit fall.
void PowerUpSystem::WarmPool() {
  if (PowerUps.Template == nullptr) return;
  for (int i = 0; i <= maxPowerUpOnScreen; ++i) {
    PowerUpEntity* powerUp = PowerUps.FastInstantiate();
    if (powerUp == nullptr) break;
    _trackingPowerUps.Add(powerUp);
  }
  OnLevelClean();
}

void PowerUpSystem::OnDestroy() {
  // The service outlives the scene: leave it no handler on a destroyed system.
  if (_matchService == nullptr) return;
  _matchService->OnRoundStart.Unregister<&PowerUpSystem::OnLevelClean>(*this);
  _matchService->OnRequestCreatePowerUp.Unregister<&PowerUpSystem::OnPowerUpCreate>(*this);
  _matchService->OnBlockBroke.Unregister<&PowerUpSystem::BlockBroke>(*this);
  _matchService->OnLevelClean.Unregister<&PowerUpSystem::OnLevelClean>(*this);
}

// The match raises OnBlockBroke before it decides the drop, so the dropping block is counted.
void PowerUpSystem::BlockBroke() { ++_actualBlocksBroke; }

void PowerUpSystem::OnPowerUpCreate(PowerUpCreationInfo info) {
  // A request is refused only when more than the limit already fall, so one more than the limit
  // can fall at once.
  if (_trackingPowerUps.Count() > maxPowerUpOnScreen) return;
  if (_actualBlocksBroke < minBlocksUntilPowerUps + 1) return;
  PowerUpEntity* powerUp = PowerUps.FastInstantiate();
  if (powerUp == nullptr) return;
  powerUp->Config(*this, info);
  powerUp->transform().SetPosition(Vec3(info.Position.x, info.Position.y, 0.f));
  powerUp->SetSweptFrom(powerUp->collider() != nullptr ? BoxOf(*powerUp->collider()).centre : info.Position);
  if (powerUp->Rigidbody != nullptr) powerUp->Rigidbody->SetVelocity({0.f, -info.Speed});
  _trackingPowerUps.Add(powerUp);
}

void PowerUpSystem::OnLevelClean() {
  for (PowerUpEntity* powerUp : _trackingPowerUps) PowerUps.FastDispose(*powerUp);
  _trackingPowerUps.Clear();
  _actualBlocksBroke = 0;
}

void PowerUpSystem::Dispose(PowerUpEntity& powerUp) {
  if (_trackingPowerUps.Remove(&powerUp)) PowerUps.FastDispose(powerUp);
}

bool PowerUpSystem::IsPaddle(const GameObject& object) const {
  return PaddleCollider != nullptr && &PaddleCollider->gameObject() == &object;
}

void PowerUpSystem::Update() {
  // Caught before lost: a power-up the paddle swept through on its way to the dead zone counts.
  CatchSweptByPaddle();
  if (_matchService != nullptr && _matchService->MatchState() == MatchState::PLAYING) LoseBelowDeadZone();
}

void PowerUpSystem::LoseBelowDeadZone() {
  if (DeadZoneLimit == nullptr) return;
  _deadZoneY = DeadZoneLimit->position().y;
  for (int32_t i = _trackingPowerUps.Count() - 1; i >= 0; --i) {
    PowerUpEntity* powerUp = _trackingPowerUps[i];
    if (powerUp->transform().position().y > _deadZoneY) continue;
    _trackingPowerUps.RemoveAt(i);
    PowerUps.FastDispose(*powerUp);
  }
}

// The paddle is moved by setting its position, so it can jump across a power-up between two
// frames without ever overlapping it in a physics step; the trigger alone would miss that.
void PowerUpSystem::CatchSweptByPaddle() {
  if (PaddleCollider == nullptr || !PaddleCollider->isActiveAndEnabled()) {
    _paddleSeen = false;
    return;
  }
  const WorldBox paddle = BoxOf(*PaddleCollider);
  const Vec2 paddleFrom = _paddleSeen ? _paddleWasAt : paddle.centre;
  _paddleWasAt = paddle.centre;
  _paddleSeen = true;
  // From the end down: a catch moves the last power-up, already looked at, into the hole.
  for (int32_t i = _trackingPowerUps.Count() - 1; i >= 0; --i) {
    if (i >= _trackingPowerUps.Count()) continue;
    PowerUpEntity* powerUp = _trackingPowerUps[i];
    if (powerUp->collider() == nullptr) continue;
    const WorldBox box = BoxOf(*powerUp->collider());
    const Vec2 from = powerUp->sweptFrom();
    powerUp->SetSweptFrom(box.centre);
    if (SweptBoxesTouch(paddleFrom, paddle.centre, from, box.centre, paddle.half + box.half))
      powerUp->Catch();
  }
}

}  // namespace vellomar
