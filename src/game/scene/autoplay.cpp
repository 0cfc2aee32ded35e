#include "game/scene/autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "framework/core/log.h"
#include "framework/core/service_provider.h"
#include "game/data/save_service.h"
#include "game/match/ball.h"
#include "game/match/ball_system.h"
#include "game/match/block_entity.h"
#include "game/match/block_system.h"
#include "game/match/camera_limits.h"
#include "game/match/level_service.h"
#include "game/match/match_service.h"
#include "game/match/paddle.h"
#include "game/match/power_up_entity.h"
#include "game/match/power_up_system.h"
#include "game/match/ui_block_area_fitter.h"
#include "game/scene/game_screens.h"
#include "game/scene/play_scene.h"
#include "game/screens/ui_end.h"
#include "game/screens/ui_gameplay.h"
#include "game/screens/ui_main_menu.h"
#include "game/screens/ui_pause.h"
#include "game/screens/ui_revive.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/random.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/finger_click.h"
#include "ui_states/ui_state_service.h"
#include "ui_states/ui_states.h"

namespace vellomar {

namespace {

// Any explosive beats any ordinary block: a chain clears more than a single hit ever does.
constexpr float kExplosiveWeight = 100.f;
// What a bounce meets counts half: the ball may lose its way on the first surface.
constexpr float kBounceShare = 0.5f;
// Clear of the surface the first ray met, so the bounce ray does not meet it again.
constexpr float kBounceClearance = 0.02f;
// The bounce aims with at most this share of the paddle's half width off its centre: a ball met
// at the very end may slip past the box.
constexpr float kBounceReach = 0.8f;
// Crossings sooner than this, in seconds, keep the paddle under the ball: nothing else is fetched.
constexpr float kDangerSeconds = 0.35f;
constexpr float kGravity = 9.81f;
// Equal aims: scores closer than this are a tie.
constexpr float kTie = 1e-4f;
// What a ball's way meets: not the other balls and falling power-ups it passes through.
constexpr int kWayLayers =
    Physics2D::kDefaultRaycastLayers & ~(1 << PlayLayers::kBall) & ~(1 << PlayLayers::kPowerUp);

// x folded back into [low, high] by mirror bounces off both ends, as a ball between two walls.
float Fold(float x, float low, float high) {
  const float width = high - low;
  if (width <= 0.f) return low;
  const float period = 2.f * width;
  float u = std::fmod(x - low, period);
  if (u < 0.f) u += period;
  return low + (u > width ? period - u : u);
}

}  // namespace

void Autoplay::Awake() {
  _matchService = ServiceProvider::GetService<MatchService>();
  _saveService = ServiceProvider::GetService<SaveService>();
  _balls = scene().FindObjectOfType<BallSystem>(true);
  _blocks = scene().FindObjectOfType<BlockSystem>(true);
  _powerUps = scene().FindObjectOfType<PowerUpSystem>(true);
  _paddle = scene().FindObjectOfType<Paddle>(true);
  _uiStateService = ServiceProvider::GetService<UIStateService>();
  _menu = scene().FindObjectOfType<UIMainMenu>(true);
  _end = scene().FindObjectOfType<UIEnd>(true);
  _revive = scene().FindObjectOfType<UIRevive>(true);
  _pause = scene().FindObjectOfType<UIPause>(true);
  _gameplay = scene().FindObjectOfType<UIGameplay>(true);
  if (_matchService != nullptr) {
    _matchService->OnRoundStart.Register<&Autoplay::OnRoundStart>(*this);
    _matchService->OnMatchLoad.Register<&Autoplay::OnMatchLoad>(*this);
  }
}

void Autoplay::OnDestroy() {
  if (_matchService != nullptr) {
    _matchService->OnRoundStart.Unregister<&Autoplay::OnRoundStart>(*this);
    _matchService->OnMatchLoad.Unregister<&Autoplay::OnMatchLoad>(*this);
  }
}

void Autoplay::OnMatchLoad() {
  ++_levelsStarted;
  if (!EveryLevelInTurn) return;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", Time::unscaledTime());
  Log::Info("Autoplay: level " + std::to_string(_matchService->CurrentWorldIndex() + 1) + "-" +
            std::to_string(_matchService->CurrentLevelIndex() + 1) + " starts, level " +
            std::to_string(_levelsStarted) + " of the run, after " + seconds + " s of play");
}

void Autoplay::OnRoundStart() {
  _value = 0.5f;
  _aim = -1.f;
  _aimedFor = 0.f;
  _bounceOffset = 0.f;
  _sinceProgress = 0.f;
  _approaching = false;
}

void Autoplay::Update() {
  if (_matchService == nullptr || _balls == nullptr || _paddle == nullptr) return;
  if (!InMatch()) {
    Navigate();
    return;
  }
  switch (_matchService->MatchState()) {
    case MatchState::WAITING:
      Aim();
      break;
    case MatchState::PLAYING:
      Steer();
      break;
    case MatchState::PAUSED:
    case MatchState::ENDED:
      break;
  }
}

// A match on the screen with nothing over it: the gameplay screen takes the drag (the tutorial
// overlay lets it through and closes at the first aim).
bool Autoplay::InMatch() const {
  if (_uiStateService == nullptr) return true;
  static const UIStateAsset* const kOver[] = {
      &UIStates::DailyRewards,      &UIStates::RatePopup,      &UIStates::RewardPopUp,
      &UIStates::ShopPopup,         &UIStates::Shop,           &GameScreenStates::kLuckyWheel,
      &GameScreenStates::kSettings, &GameScreenStates::kRateUs};
  for (const UIStateAsset* state : kOver) {
    if (_uiStateService->IsStateActive(*state)) return false;
  }
  return _uiStateService->IsStateActive(UIStates::Game) && !_uiStateService->IsStateActive(UIStates::End) &&
         !_uiStateService->IsStateActive(UIStates::Revive);
}

// One step a player takes between matches: the back key closes whatever popup is open (each has
// a back button), then the revive screen is skipped, the end screen goes to the next level (once
// its button shows) and the menu plays on. The splash needs nothing.
void Autoplay::Navigate() {
  _sinceClick += Time::unscaledDeltaTime();
  if (_sinceClick < ClickSeconds || _uiStateService == nullptr) return;
  const auto click = [this](Button* button) {
    if (button == nullptr || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) return;
    if (!FingerClick(button->gameObject())) _sinceClick = 0.f;
  };
  static const UIStateAsset* const kPopups[] = {&UIStates::DailyRewards,
                                                &UIStates::RatePopup,
                                                &UIStates::RewardPopUp,
                                                &UIStates::ShopPopup,
                                                &UIStates::Shop,
                                                &UIStates::LevelSelect,
                                                &GameScreenStates::kLuckyWheel,
                                                &GameScreenStates::kSettings,
                                                &GameScreenStates::kRateUs};
  for (const UIStateAsset* state : kPopups) {
    if (!_uiStateService->IsStateActive(*state)) continue;
    if (EventSystem* events = scene().GetSystem<EventSystem>()) {
      events->Key(NavigationKey::Cancel);
      _sinceClick = 0.f;
    }
    return;
  }
  if (EveryLevelInTurn &&
      (_uiStateService->IsStateActive(UIStates::Revive) || _uiStateService->IsStateActive(UIStates::End))) {
    StartNextInTurn();
    _sinceClick = 0.f;
  } else if (_revive != nullptr && _uiStateService->IsStateActive(UIStates::Revive)) {
    click(_revive->skipButton);
  } else if (_end != nullptr && _uiStateService->IsStateActive(UIStates::End)) {
    click(_end->PlayNextButton);
  } else if (_menu != nullptr && _uiStateService->IsStateActive(UIStates::Menu)) {
    click(_menu->PlayButton);
  }
}

void Autoplay::StartNextInTurn() {
  const LevelService* levels = ServiceProvider::GetService<LevelService>();
  if (levels == nullptr) return;
  int world = _matchService->CurrentWorldIndex();
  int level = _matchService->CurrentLevelIndex() + 1;
  const WorldConfig* config = levels->GetWorld(world);
  if (config == nullptr || level >= static_cast<int>(config->Levels.size())) {
    ++world;
    level = 0;
  }
  if (world >= levels->WorldCount()) world = 0;
  _matchService->LoadMatch(world, level);
}

float Autoplay::ScoreRay(Vec2 origin, Vec2 direction) const {
  Vec2 velocity = direction * (_paddle != nullptr ? _paddle->InitialSpeed : 1.f);
  float share = 1.f;
  for (int segment = 0; segment < kRaySegments; ++segment) {
    const RaycastHit2D hit =
        Physics2D::Raycast(origin, velocity.Normalized(), std::numeric_limits<float>::infinity(), kWayLayers);
    if (!hit) return 0.f;
    const GameObject& met = hit.collider->gameObject();
    // Back on the paddle: this way up broke nothing.
    if (_paddle != nullptr && &met == &_paddle->gameObject()) return 0.f;
    const BlockEntity* block = met.layer() == PlayLayers::kBlock ? met.GetComponent<BlockEntity>() : nullptr;
    if (block != nullptr && block->CanCollide()) {
      if (block->Type() == ElementType::Default) return share;
      int setOff = 0;
      for (const BlockEntity* other : block->ExplosionBlocks()) setOff += other->CanCollide() ? 1 : 0;
      return share * kExplosiveWeight * static_cast<float>(std::max(setOff, 1));
    }
    // A wall or an indestructible block: the mirror, as the aiming guide shows it. (Holding it
    // within the ball's speed limits, as the ball's own collision does, flattens the way so much
    // that few rays find anything; the mirror finds more ways that work.)
    velocity = velocity - hit.normal * (2.f * Vec2::Dot(velocity, hit.normal));
    origin = hit.point + velocity.Normalized() * kBounceClearance;
    share *= kBounceShare;
  }
  return 0.f;
}

float Autoplay::ChooseAim() const {
  const Vec2 origin = _paddle->BallVisual != nullptr ? _paddle->BallVisual->transform().position().xy()
                                                     : _paddle->transform().position().xy();
  float best = -1.f;
  int ties = 0;
  float scores[kAimSamples];
  for (int i = 0; i < kAimSamples; ++i) {
    const float input = static_cast<float>(i) / static_cast<float>(kAimSamples - 1);
    scores[i] = ScoreRay(origin, _paddle->GetInputDirection(input));
    if (scores[i] > best + kTie) {
      best = scores[i];
      ties = 1;
    } else if (scores[i] >= best - kTie) {
      ++ties;
    }
  }
  int pick = ties > 1 ? Random::Range(0, ties) : 0;
  for (int i = 0; i < kAimSamples; ++i) {
    if (scores[i] < best - kTie) continue;
    if (pick-- == 0) return static_cast<float>(i) / static_cast<float>(kAimSamples - 1);
  }
  return 0.5f;
}

// Sweeps the drag from the middle to the chosen aim, then releases.
void Autoplay::Aim() {
  if (_aim < 0.f) _aim = ChooseAim();
  _aimedFor += Time::deltaTime();
  const float progress = AimSeconds > 0.f ? std::min(_aimedFor / AimSeconds, 1.f) : 1.f;
  _value = 0.5f + (_aim - 0.5f) * progress;
  _matchService->DispatchInputDrag(_value);
  if (progress >= 1.f) {
    _matchService->DispatchInputSubmit(_aim);
    _value = 0.5f;  // the launch puts the drag back in the middle, as the paddle stands
    _sinceStock = 0.f;
  }
}

bool Autoplay::NextCrossing(Crossing& crossing) const {
  const float row =
      _paddle->transform().position().y + 0.5f * PlayTuning::kPaddleThickness + PlayTuning::kBallRadius;
  const float low = CameraLimits::WorldLeftAnchor() + PlayTuning::kBallRadius;
  const float high = CameraLimits::WorldRightAnchor() - PlayTuning::kBallRadius;
  bool found = false;
  for (int32_t i = 0; i < _balls->BallsInPlay(); ++i) {
    const Ball& ball = _balls->BallInPlay(i);
    if (ball.Rigidbody == nullptr) continue;
    const Vec2 at = ball.transform().position().xy();
    const Vec2 v = ball.Rigidbody->velocity();
    const float fall = kGravity * ball.Rigidbody->gravityScale();
    const float height = at.y - row;
    if (height < 0.f) continue;  // already past the paddle
    // height + v.y t - fall t² / 2 = 0, the first t > 0.
    float time = 0.f;
    if (fall > 0.f) {
      time = (v.y + std::sqrt(v.y * v.y + 2.f * fall * height)) / fall;
    } else if (v.y < 0.f) {
      time = height / -v.y;
    } else {
      continue;
    }
    if (found && time >= crossing.time) continue;
    crossing.time = time;
    crossing.x = Fold(at.x + v.x * time, low, high);
    found = true;
  }
  return found;
}

bool Autoplay::NextPowerUp(Crossing& crossing) const {
  if (_powerUps == nullptr) return false;
  const float row = _paddle->transform().position().y;
  const auto& falling = _powerUps->trackingPowerUps();
  bool found = false;
  for (int32_t i = 0; i < falling.Count(); ++i) {
    const PowerUpEntity& powerUp = *falling[i];
    const Vec2 at = powerUp.transform().position().xy();
    const float speed = powerUp.Rigidbody != nullptr ? -powerUp.Rigidbody->velocity().y : 0.f;
    if (speed <= 0.f || at.y < row) continue;
    const float time = (at.y - row) / speed;
    if (found && time >= crossing.time) continue;
    crossing = {at.x, time};
    found = true;
  }
  return found;
}

float Autoplay::DragValueFor(float x) const {
  const float left = CameraLimits::WorldLeftAnchor() + _paddle->PaddleSize;
  const float right = CameraLimits::WorldRightAnchor() - _paddle->PaddleSize;
  return right > left ? std::clamp((x - left) / (right - left), 0.f, 1.f) : 0.5f;
}

void Autoplay::MoveTowards(float target) {
  const float step = MaxSweepPerSecond * Time::deltaTime();
  const float next = std::clamp(target, _value - step, _value + step);
  if (next == _value) return;
  _value = next;
  _matchService->DispatchInputDrag(_value);
}

// The offset from the paddle's centre at which the ball should meet it: the one whose bounce
// meets the richest target. The last one chosen (the centre at first) stays until another is
// clearly better, so the paddle does not twitch between equal ones.
float Autoplay::BounceOffset(const Crossing& crossing) {
  const float row =
      _paddle->transform().position().y + 0.5f * PlayTuning::kPaddleThickness + PlayTuning::kBallRadius;
  const float anchorY = _paddle->transform().position().y + _paddle->AnchorOffset.y;
  const float reach = BounceReach();
  const Vec2 origin{crossing.x, row};
  const auto score = [&](float offset) { return ScoreRay(origin, Vec2{offset, row - anchorY}.Normalized()); };
  float best = score(_bounceOffset);
  float chosen = _bounceOffset;
  for (int i = 0; i < kBounceSamples; ++i) {
    const float offset = reach * (2.f * static_cast<float>(i) / static_cast<float>(kBounceSamples - 1) - 1.f);
    const float value = score(offset);
    if (value > best + kTie) {
      best = value;
      chosen = offset;
    }
  }
  _bounceOffset = chosen;
  return chosen;
}

void Autoplay::Steer() {
  _sinceStock += Time::deltaTime();
  const UIBlockAreaFitter* panel = _blocks != nullptr ? _blocks->blockAreaFitter() : nullptr;
  const int standing = panel != nullptr ? panel->StandingBlocks() : 0;
  if (standing != _standing) {
    _standing = standing;
    _sinceProgress = 0.f;
  } else {
    _sinceProgress += Time::deltaTime();
  }
  const bool stuck = _sinceProgress >= StallSeconds;
  if (_sinceProgress >= GiveUpSeconds && _saveService != nullptr &&
      _saveService->PlayerData.powerupmultiplequantity() <= 0 &&
      _saveService->PlayerData.powerupinstantquantity() <= 0) {
    GiveUp();
    return;
  }
  Crossing ball;
  const bool ballComing = NextCrossing(ball);
  Crossing powerUp;
  const bool powerUpComing = NextPowerUp(powerUp);
  const auto sweepTime = [&](float x) {
    return MaxSweepPerSecond > 0.f ? std::abs(DragValueFor(x) - _value) / MaxSweepPerSecond : 0.f;
  };
  const bool ballInDanger = ballComing && ball.time < kDangerSeconds;
  // A power-up is fetched when the paddle gets there before it lands and back under the ball in
  // time.
  if (powerUpComing && !ballInDanger &&
      (!ballComing || powerUp.time + std::abs(DragValueFor(powerUp.x) - DragValueFor(ball.x)) /
                                         std::max(MaxSweepPerSecond, 1e-3f) <
                          ball.time - kDangerSeconds)) {
    if (sweepTime(powerUp.x) <= powerUp.time) {
      MoveTowards(DragValueFor(powerUp.x));
      UseStock(false, stuck);
      return;
    }
  }
  if (ballComing) {
    // The bounce is picked once the ball is near; until then the paddle waits under it.
    float offset = 0.f;
    if (ball.time < 1.f) {
      // Stuck: where no bounce promises anything, each approach tries another way up.
      if (!_approaching && stuck) _bounceOffset = Random::Range(-BounceReach(), BounceReach());
      _approaching = true;
      offset = BounceOffset(ball);
    } else {
      _approaching = false;
    }
    MoveTowards(DragValueFor(ball.x - offset));
  }
  UseStock(ballInDanger, stuck);
}

// The pause screen's give-up: the loss is recorded (a better stored result stays), the level's
// objects go and the revive screen shows.
void Autoplay::GiveUp() {
  if (_pause != nullptr) _pause->CleanLevel();
}

float Autoplay::BounceReach() const { return kBounceReach * 0.5f * PlayTuning::kPaddleWidth; }

// Split first: it multiplies what flies; the throw adds three balls whatever flies. Stuck, the
// stock is used whatever stands and flies: fresh balls take other ways.
void Autoplay::UseStock(bool ballInDanger, bool stuck) {
  if (_saveService == nullptr || _blocks == nullptr || ballInDanger) return;
  if (_sinceStock < StockCooldownSeconds) return;
  const UIBlockAreaFitter* panel = _blocks->blockAreaFitter();
  if (panel == nullptr) return;
  const int32_t flying = _balls->BallsInPlay();
  if (!stuck && (panel->StandingBlocks() <= StockBlocksAbove || flying > StockBallLimit)) return;
  const PlayerGameData& save = _saveService->PlayerData;
  PowerUp kind = PowerUp::THROW_BALLS;
  if (flying > 0 && save.powerupmultiplequantity() > 0) {
    kind = PowerUp::SPLIT_BALLS;
  } else if (save.powerupinstantquantity() <= 0) {
    return;
  }
  _sinceStock = 0.f;
  // The gameplay screen's stock button, pressed as a finger would; without the screen, what
  // the button does.
  Button* button = nullptr;
  if (_gameplay != nullptr)
    button = kind == PowerUp::SPLIT_BALLS ? _gameplay->UsePowerUpSplitBalls : _gameplay->UsePowerUpThrowBalls;
  if (button != nullptr) {
    FingerClick(button->gameObject());
  } else {
    _matchService->DispatchUsePowerUp(kind, true);
  }
}

}  // namespace vellomar
