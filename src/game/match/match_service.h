#pragma once

#include "framework/core/service_provider.h"
#include "framework/core/signal.h"
#include "framework/core/vec.h"
#include "game/data/match_result.h"
#include "game/match/ball_creation_info.h"
#include "game/match/match_state.h"
#include "game/match/power_up.h"
#include "game/match/power_up_creation_info.h"

namespace vellomar {

class AdService;
class BallSystem;
class LevelEntity;
class LevelService;
class SaveService;
class UIStateService;

// Drives one match from the loading of a level to its end: the state, the lives and the stars.
// It talks to the parts that do the work (balls, paddle, blocks, power-ups, screens) only through
// its signals; they call back with the Dispatch... operations. Main thread only; every signal
// runs its subscribers before the operation that raised it returns.
class MatchService final : public IService {
 public:
  // Sets the target frame rate to 60, looks up its services and the scene's BallSystem (also
  // when it is inactive): the scene must be built before the service is first requested.
  void Preprocess() override;
  void Postprocess() override {}

  // --- Match flow
  // False (and a warning) when the level does not exist; the indices keep the values asked for.
  bool LoadMatch(int world, int level);
  void ResetMatch();
  // The first level the player has not won yet; nothing when every level is won.
  void PlayNext();
  void CleanLevel();
  void EndMatch(MatchResult matchResult, int stars);
  // Three new lives after a watched rewarded advertisement; the blocks stay as they were.
  void Revive();

  // --- Input and pause, from the gameplay and pause screens
  void DispatchInputDrag(float input);
  void DispatchInputSubmit(float input);
  void DispatchPauseGame();
  void DispatchUnpauseGame();

  // --- Events from play
  void CreateBall(Vec3 position, Vec3 direction, float speed, float gravityScale);
  // A life lost: a new round, or with none left ENDED and OnLevelFinished (whose answer,
  // DispatchLevelCompleted, gives the medal within the same call).
  void DamagePlayer();
  // OnBlockBroke, then maybe one power-up request: two draws from the shared Random, none at
  // the ball limit.
  void DispatchBlockDestroyed(Vec2 blockPosition);
  // The medal of the share of breakable blocks destroyed, in percent: 25 bronze, 50 silver,
  // 100 gold, below 25 lost.
  void DispatchLevelCompleted(float percentage);
  void DispatchUsePowerUp(PowerUp powerUp, bool isPressed);

  // --- Read by others
  ::vellomar::MatchState MatchState() const { return _matchState; }
  int CurrentWorldIndex() const { return _currentWorldIndex; }
  int CurrentLevelIndex() const { return _currentLevelIndex; }
  const LevelEntity* CurrentLevel() const { return _currentLevel; }
  int NumberOfLifes() const { return _numberOfLifes; }
  int Stars() const { return _stars; }

  // --- Signals, in declaration order
  Signal<> OnMatchLoad;
  Signal<> OnRoundStart;
  Signal<MatchResult> OnMatchEnded;
  Signal<float> OnRequestAimingBall;
  Signal<float> OnRequestLaunchBall;
  Signal<float> OnRequestPaddleMove;
  Signal<BallCreationInfo> OnRequestCreateBall;
  Signal<PowerUpCreationInfo> OnRequestCreatePowerUp;
  Signal<> OnBlockBroke;
  Signal<PowerUp> OnPowerUpUsed;
  Signal<> OnPauseStatusChanged;
  Signal<> OnLevelClean;
  Signal<> OnLevelFinished;

 private:
  void LoadNewRound();
  void OnReviveRewardedAdWatched(bool success);

  LevelService* _levelService = nullptr;
  SaveService* _saveService = nullptr;
  UIStateService* _uiStateService = nullptr;
  AdService* _adService = nullptr;
  BallSystem* _ballSystem = nullptr;

  ::vellomar::MatchState _matchState = MatchState::WAITING;
  int _currentWorldIndex = 0;
  int _currentLevelIndex = 0;
  const LevelEntity* _currentLevel = nullptr;
  int _numberOfLifes = 0;
  int _stars = 0;
  // CleanLevel removed the level's blocks since it was loaded.
  bool _levelCleaned = false;
};

}  // namespace vellomar
