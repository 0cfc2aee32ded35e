/*
 * Runs the balls in play from a pool filled once at startup. Work arrives as match signals: create
 * requests turn pooled balls into tracked ones, the split power-up feeds further requests through
 * the same path, and a round start or level clean empties the tracked list. During play, each
 * frame returns the balls at or below the dead zone to the pool, and an empty list then reports
 * the lost round to the match.
 */
#include "game/match/ball_system.h"

#include <cmath>
#include <numbers>

#include "audio/audio_service.h"
#include "framework/core/service_provider.h"
#include "game/config/reward.h"
#include "game/economy/game_store_service.h"
#include "game/match/dead_zone.h"
#include "game/match/match_service.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

namespace vellomar {

namespace {

constexpr float kDegreesPerRadian = 180.f / std::numbers::pi_v<float>;

}  // namespace

// With the default settings 35 falls by 3.5 a ball: 4 balls give 21, 10 give 0, and more give a
// negative chance, since nothing clamps it.
float BallSystem::BallProbabilityFormula() const {
  return initialProbability - probabilityReductionPerBall * static_cast<float>(_trackingBalls.Count());
}

Vec2 BallSystem::GetDirection(float angleInDegrees) {
  const float radians = angleInDegrees / kDegreesPerRadian;
  return {std::cos(radians), std::sin(radians)};
}

// With a limit of 4096, 1000 balls leave a room of 2096, so all split and 3000 result; 1500 leave
// 1096, so 548 split and 2596 result. Past half the limit the room, and so the result, is
// negative, which the caller's loop takes as none.
int BallSystem::SplitCount(int count, int maxBalls) {
  // Each split ball adds two: split all while that stays well under the limit, else as many
  // as the room left allows.
  const int room = maxBalls - 2 * count;
  return 2 * count < room ? count : room / 2;
}

void BallSystem::Awake() {
  if (DeadZoneLimit == nullptr) DeadZoneLimit = DeadZone::FindIn(scene());
  if (DeadZoneLimit == nullptr) Log::Warning("BallSystem: no DeadZone; balls are lost at y 0 and below.");
  if (Balls.Template != nullptr) Balls.Template->gameObject().SetActive(false);

  _matchService = ServiceProvider::GetService<MatchService>();
  _audioService = ServiceProvider::GetService<AudioService>();
  _storeService = ServiceProvider::GetService<GameStoreService>();
  _matchService->OnRoundStart.Register<&BallSystem::OnLevelClean>(*this);
  _matchService->OnRequestCreateBall.Register<&BallSystem::OnCreateBall>(*this);
  _matchService->OnPowerUpUsed.Register<&BallSystem::OnPowerUpUsed>(*this);
  _matchService->OnLevelClean.Register<&BallSystem::OnLevelClean>(*this);

  // Every ball the match may hold is made now, so play never clones one.
  for (int i = 0; i < MaxNumberOfBalls; ++i) {
    Ball* ball = Balls.FastInstantiate();
    if (ball == nullptr) break;
    _trackingBalls.Add(ball);
  }
  // The balls stay tracked until all are made, then go back together, so the match starts with
  // none in play.
  ReleaseAll();
}

void BallSystem::OnDestroy() {
  // Null when Awake never ran, in which case nothing was registered.
  if (_matchService == nullptr) return;
  _matchService->OnRoundStart.Unregister<&BallSystem::OnLevelClean>(*this);
  _matchService->OnRequestCreateBall.Unregister<&BallSystem::OnCreateBall>(*this);
  _matchService->OnPowerUpUsed.Unregister<&BallSystem::OnPowerUpUsed>(*this);
  _matchService->OnLevelClean.Unregister<&BallSystem::OnLevelClean>(*this);
}

void BallSystem::Update() {
  if (_matchService->MatchState() != MatchState::PLAYING) return;
  // Read anew each frame, so the limit follows a dead zone that moves or is resized.
  if (DeadZoneLimit != nullptr) _deadZoneY = DeadZoneLimit->position().y;

  // Removal moves the last ball into the hole, which is then looked at in its turn.
  int32_t i = 0;
  while (i < _trackingBalls.Count()) {
    Ball& ball = *_trackingBalls[i];
    if (ball.transform().position().y <= _deadZoneY) {
      _trackingBalls.RemoveAt(i);
      Balls.FastDispose(ball);
    } else {
      ++i;
    }
  }
  // Tests for an empty list, not for a loss in this frame: a ball must already be in play when the
  // state becomes PLAYING, or the round counts as lost at once.
  if (_trackingBalls.Count() > 0) return;
  _audioService->Play2D(audioName);
  // Begins the next round or ends the match; either way the state leaves PLAYING.
  _matchService->DamagePlayer();
}

void BallSystem::OnLevelClean() {
  RefreshBallSkin();
  ReleaseAll();
}

void BallSystem::ReleaseAll() {
  for (int32_t i = 0; i < _trackingBalls.Count(); ++i) Balls.FastDispose(*_trackingBalls[i]);
  _trackingBalls.Clear();
}

void BallSystem::RefreshBallSkin() {
  const Reward* equipped = _storeService != nullptr ? _storeService->GetCurrentBallEquipped() : nullptr;
  if (equipped == _skinReward) return;
  // Stored before the lookup, so a missing sprite is warned about once and not again at each round
  // while the same reward stays equipped.
  _skinReward = equipped;
  const SpriteAtlas* atlas = scene().GetSystem<SpriteAtlas>();
  _currentBallSkin = equipped != nullptr && atlas != nullptr ? atlas->Find(equipped->Skin) : Sprite{};
  if (equipped != nullptr && !_currentBallSkin.valid() && atlas != nullptr)
    Log::Warning("BallSystem: no sprite '" + equipped->Skin + "' for the equipped ball.");
}

void BallSystem::OnCreateBall(BallCreationInfo info) {
  Ball* ball = Balls.FastInstantiate();
  if (ball == nullptr) return;
  ball->transform().SetPosition({info.Position.x, info.Position.y, 0.f});
  if (ball->Rigidbody != nullptr) {
    ball->Rigidbody->SetVelocity(info.Direction * info.Speed);
    // Set on every request because a pooled ball may still carry the gravity of its last use, such
    // as 1 from a throw.
    ball->Rigidbody->SetGravityScale(info.GravityScale);
  }
  if (ball->SpriteRenderer != nullptr && _currentBallSkin.valid())
    ball->SpriteRenderer->sprite = _currentBallSkin;
  _trackingBalls.Add(ball);
}

void BallSystem::OnPowerUpUsed(PowerUp powerUp) {
  if (powerUp == PowerUp::SPLIT_BALLS) UsePowerUpSplitBalls();
}

// Requests are gathered first and carried out afterwards, because OnCreateBall appends to the
// tracked list being read; new balls are therefore not split again by the same power-up.
void BallSystem::UsePowerUpSplitBalls() {
  _ballCreationHandler.Clear();
  const int count = SplitCount(_trackingBalls.Count(), MaxNumberOfBalls);
  for (int32_t i = 0; i < count; ++i) EnlistForSplit(*_trackingBalls[i]);
  for (int32_t i = 0; i < _ballCreationHandler.Count(); ++i) OnCreateBall(_ballCreationHandler[i]);
}

// The original flies on and the two new balls leave at its speed, 120 degrees to either side: a
// heading of 90 gives 330 and 210. A ball at rest has heading 0 and speed 0, so its copies rest
// too.
void BallSystem::EnlistForSplit(const Ball& ball) {
  const Vec2 velocity = ball.Rigidbody != nullptr ? ball.Rigidbody->velocity() : Vec2::Zero();
  const float heading = std::atan2(velocity.y, velocity.x) * kDegreesPerRadian;
  const Vec2 position = ball.transform().position().xy();
  const float speed = velocity.Length();
  _ballCreationHandler.Add({position, GetDirection(std::fmod(heading + 240.f, 360.f)), speed, 0.f});
  _ballCreationHandler.Add({position, GetDirection(std::fmod(heading + 120.f, 360.f)), speed, 0.f});
}

}  // namespace vellomar
