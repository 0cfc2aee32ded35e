#include "game/match/match_service.h"

#include "framework/core/check.h"
#include "framework/core/handler.h"
#include "game/config/level_entity.h"
#include "game/config/power_up_config.h"
#include "game/data/save_service.h"
#include "game/data/tutorial_ids.h"
#include "game/match/ball_system.h"
#include "game/match/level_service.h"
#include "game/services/ad_service.h"
#include "platform/scene/scene.h"
#include "platform/time/random.h"
#include "platform/time/time.h"
#include "ui_states/ui_state_service.h"
#include "ui_states/ui_states.h"

namespace vellomar {

namespace {

constexpr int kLivesPerRound = 3;

// A range that holds no draw: used while no level is loaded.
constexpr PowerUpConfig kNoDrop{{1.f, 0.f}, 0.f};

}  // namespace

void MatchService::Preprocess() {
  Time::SetTargetFrameRate(60);
  _levelService = ServiceProvider::GetService<LevelService>();
  _saveService = ServiceProvider::GetService<SaveService>();
  _uiStateService = ServiceProvider::GetService<UIStateService>();
  _adService = ServiceProvider::GetService<AdService>();
  if (Scene::HasActive()) _ballSystem = Scene::Active().FindObjectOfType<BallSystem>(true);
  // Without a ball system no ball can be in play; drops are then never decided.
  if (_ballSystem == nullptr) Log::Warning("MatchService: the scene has no BallSystem.");
}

bool MatchService::LoadMatch(int world, int level) {
  _currentWorldIndex = world;
  _currentLevelIndex = level;
  _currentLevel = _levelService->GetLevel(world, level);
  VM_WARN_FAIL_COND_V_MSG(_currentLevel == nullptr, false, "Trying to access a invalid world ?");

  _levelCleaned = false;
  _numberOfLifes = kLivesPerRound;
  _uiStateService->SetState(UIStates::Game, true);
  if (!_saveService->GetTutorialViewed(TutorialIds::HasPlayedBefore))
    _uiStateService->SetState(UIStates::Tutorial, true);
  OnMatchLoad.Invoke();
  LoadNewRound();
  return true;
}

void MatchService::ResetMatch() { LoadMatch(_currentWorldIndex, _currentLevelIndex); }

void MatchService::PlayNext() {
  const auto& progression = _saveService->PlayerData.worldprogression();
  for (int world = 0; world < _levelService->WorldCount(); ++world) {
    if (!progression.contains(world)) {
      LoadMatch(world, 0);
      return;
    }
    const int levels = static_cast<int>(_levelService->GetWorld(world)->Levels.size());
    for (int level = 0; level < levels; ++level) {
      const MatchResult result = _saveService->GetLevelResult(world, level);
      if (result == MatchResult::NotPlayed || result == MatchResult::Lost) {
        LoadMatch(world, level);
        return;
      }
    }
  }
}

void MatchService::CleanLevel() {
  _levelCleaned = true;
  OnLevelClean.Invoke();
}

void MatchService::EndMatch(MatchResult matchResult, int stars) {
  _matchState = MatchState::ENDED;
  _stars = stars;
  const bool firstMatch = !_saveService->GetTutorialViewed(TutorialIds::HasPlayedBefore);
  _saveService->SetLevelResult(_currentWorldIndex, _currentLevelIndex, matchResult);
  _saveService->SetTutorialViewed(TutorialIds::HasPlayedBefore);
  // Saved at once: after a loss nothing else saves before the player may quit, and the tutorial
  // would show again.
  if (firstMatch) _saveService->Save();
  _uiStateService->SetState(matchResult == MatchResult::Lost ? UIStates::Revive : UIStates::End, true);
  OnMatchEnded.Invoke(matchResult);
}

void MatchService::Revive() {
  _adService->ShowAd(AdService::Rewarded(),
                     Handler<bool>::Of<&MatchService::OnReviveRewardedAdWatched>(*this));
}

void MatchService::OnReviveRewardedAdWatched(bool success) {
  // An answer that arrives after the player has moved on (another level started) revives nothing.
  if (!success || _matchState != MatchState::ENDED) return;
  // A level given up has no block left: going on would end it at the first launch with gold.
  // It starts again instead, as a skip does; the recorded loss stays.
  if (_levelCleaned) {
    LoadMatch(_currentWorldIndex, _currentLevelIndex);
    return;
  }
  _numberOfLifes = kLivesPerRound;
  _uiStateService->SetState(UIStates::Game, true);
  LoadNewRound();
}

void MatchService::LoadNewRound() {
  _matchState = MatchState::WAITING;
  OnRoundStart.Invoke();
}

void MatchService::DispatchInputDrag(float input) {
  if (_matchState == MatchState::PLAYING) {
    OnRequestPaddleMove.Invoke(input);
  } else if (_matchState == MatchState::WAITING) {
    OnRequestAimingBall.Invoke(input);
  }
}

void MatchService::DispatchInputSubmit(float input) {
  if (_matchState != MatchState::WAITING) return;
  OnRequestLaunchBall.Invoke(input);
  _matchState = MatchState::PLAYING;
}

void MatchService::DispatchPauseGame() {
  if (_matchState != MatchState::PLAYING) return;
  _matchState = MatchState::PAUSED;
  Time::SetTimeScale(0.f);
  OnPauseStatusChanged.Invoke();
}

void MatchService::DispatchUnpauseGame() {
  if (_matchState != MatchState::PAUSED) return;
  _matchState = MatchState::PLAYING;
  Time::SetTimeScale(1.f);
  OnPauseStatusChanged.Invoke();
}

void MatchService::CreateBall(Vec3 position, Vec3 direction, float speed, float gravityScale) {
  OnRequestCreateBall.Invoke(
      BallCreationInfo{{position.x, position.y}, {direction.x, direction.y}, speed, gravityScale});
}

void MatchService::DamagePlayer() {
  --_numberOfLifes;
  if (_numberOfLifes > 0) {
    LoadNewRound();
    return;
  }
  // Out of play before the result is asked for: the ball system sees no more rounds to lose,
  // even when nothing answers OnLevelFinished.
  _matchState = MatchState::ENDED;
  OnLevelFinished.Invoke();
}

void MatchService::DispatchBlockDestroyed(Vec2 blockPosition) {
  OnBlockBroke.Invoke();
  if (_ballSystem == nullptr || _ballSystem->FullBallCapacity()) return;

  const int a = Random::Range(0, 100);
  const int b = Random::Range(0, 2);
  const float p = _ballSystem->BallProbabilityFormula();
  const PowerUpConfig& split = _currentLevel != nullptr ? _currentLevel->SplitPowerUpConfig : kNoDrop;
  const PowerUpConfig& thrown = _currentLevel != nullptr ? _currentLevel->ThrowBallUpChance : kNoDrop;
  const auto drawn = static_cast<float>(a);

  if ((b == 0 && p > drawn) || split.IsInsideRange(drawn)) {
    OnRequestCreatePowerUp.Invoke(PowerUpCreationInfo{PowerUp::SPLIT_BALLS, blockPosition, split.Speed});
  } else if (thrown.IsInsideRange(drawn) || (b == 1 && p > drawn)) {
    OnRequestCreatePowerUp.Invoke(PowerUpCreationInfo{PowerUp::THROW_BALLS, blockPosition, thrown.Speed});
  }
}

void MatchService::DispatchLevelCompleted(float percentage) {
  // From 100 up is every block; a share computed in floats may land a hair above it.
  if (percentage >= 100.f) {
    EndMatch(MatchResult::WonGold, 3);
  } else if (percentage >= 50.f) {
    EndMatch(MatchResult::WonSilver, 2);
  } else if (percentage >= 25.f) {
    EndMatch(MatchResult::WonBronze, 1);
  } else {
    EndMatch(MatchResult::Lost, 0);
  }
}

void MatchService::DispatchUsePowerUp(PowerUp powerUp, bool isPressed) {
  if (!isPressed) {
    OnPowerUpUsed.Invoke(powerUp);
    return;
  }
  PlayerGameData& data = _saveService->PlayerData;
  switch (powerUp) {
    case PowerUp::SPLIT_BALLS:
      if (data.powerupmultiplequantity() <= 0) return;
      data.set_powerupmultiplequantity(data.powerupmultiplequantity() - 1);
      break;
    case PowerUp::THROW_BALLS:
      if (data.powerupinstantquantity() <= 0) return;
      data.set_powerupinstantquantity(data.powerupinstantquantity() - 1);
      break;
    case PowerUp::ACTIVATE_BLOCKER:
      return;
  }
  _saveService->Save();
  OnPowerUpUsed.Invoke(powerUp);
}

}  // namespace vellomar
