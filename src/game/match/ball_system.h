#pragma once

#include <cstdint>

#include "audio/audio_name.h"
#include "framework/core/high_speed_array.h"
#include "framework/core/vec.h"
#include "game/match/ball_creation_info.h"
#include "game/match/ball_poolable_list.h"
#include "game/match/power_up.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"

namespace vellomar {

class AudioService;
class GameStoreService;
class MatchService;
class Reward;
class Transform;

// Owns every ball of the game scene: puts one into play whenever the match asks for it, tracks
// the balls in play, returns those that fall to the dead zone, tells the match when the last
// ball of a round is lost, and splits balls for the split power-up. One in the game scene.
//
// Expects from the scene: `Balls.Template`, a ball object (Ball, Rigidbody2D, CircleCollider2D,
// SpriteRenderer) whose clones go under `Balls.Parent` (the scene root when unset); the
// dead zone's transform in `DeadZoneLimit`, else the scene's DeadZone is looked up; the scene's
// SpriteAtlas (a scene system) to show the equipped ball skin. Must be in the scene before
// MatchService is first requested: the service finds it when it is prepared.
class BallSystem final : public Component {
 public:
  static constexpr int32_t kListCapacity = 4096;

  BallPoolableList Balls;
  AudioName audioName;  // played when the last ball of a round is lost
  int MaxNumberOfBalls = 4096;
  Transform* DeadZoneLimit = nullptr;
  float initialProbability = 35.f;
  float probabilityReductionPerBall = 3.5f;

  // The drop chance the match compares with its 0 to 99 draw: falls by ball in play.
  float BallProbabilityFormula() const;
  bool FullBallCapacity() const { return _trackingBalls.Count() >= MaxNumberOfBalls; }
  int32_t BallsInPlay() const { return _trackingBalls.Count(); }
  // The ball at a position of the tracked list, below BallsInPlay().
  Ball& BallInPlay(int32_t index) const { return *_trackingBalls[index]; }

  // The unit vector of an angle given in degrees.
  static Vec2 GetDirection(float angleInDegrees);
  // How many of `count` balls in play a split may split without going past `maxBalls`
  // (0 or less: none).
  static int SplitCount(int count, int maxBalls);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnLevelClean();
  void OnCreateBall(BallCreationInfo info);
  void OnPowerUpUsed(PowerUp powerUp);
  void UsePowerUpSplitBalls();
  void EnlistForSplit(const Ball& ball);
  void ReleaseAll();
  void RefreshBallSkin();

  HighSpeedArray<Ball*> _trackingBalls{kListCapacity};
  HighSpeedArray<BallCreationInfo> _ballCreationHandler{kListCapacity};
  MatchService* _matchService = nullptr;
  AudioService* _audioService = nullptr;
  GameStoreService* _storeService = nullptr;
  float _deadZoneY = 0.f;
  Sprite _currentBallSkin;              // invalid: balls keep the template's sprite
  const Reward* _skinReward = nullptr;  // whose skin _currentBallSkin shows
};

}  // namespace vellomar
