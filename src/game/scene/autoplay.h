#pragma once

#include "framework/core/vec.h"
#include "platform/scene/component.h"

namespace vellomar {

class BallSystem;
class BlockSystem;
class MatchService;
class Paddle;
class PowerUpSystem;
class SaveService;
class UIEnd;
class UIGameplay;
class UIMainMenu;
class UIPause;
class UIRevive;
class UIStateService;

// A bot that plays the match through the player's own path into it (the match service's
// DispatchInput..., as the gameplay screen's drag does, and the stock buttons pressed through the
// event system). While a round waits it sweeps the aim towards the richest target (explosives
// first) and launches; in play it keeps the paddle under the ball that will reach the paddle's
// row first, sending it back at the richest target, catches falling power-ups when no ball needs
// the paddle, and uses the stock (split first) while many blocks stand and few balls fly.
// Deterministic: it reads only the scene, and its one choice between equal aims draws from the
// engine's Random.
//
// Out of a match it carries on as a player would, one click or back key at a time through the
// event system: it closes the popups that open by themselves (the rating prompt, the daily
// rewards, any other popup) with the back key, plays on from the main menu, takes the next level
// on the end screen and skips on the revive screen; the splash and the tutorial go by themselves.
//
// Sits on an object of its own that stays active (added by --autoplay); finds the scene's ball, block
// and power-up systems, the paddle and the menu, end and revive screens when it wakes.
class Autoplay final : public Component {
 public:
  // Aims in this many evenly spaced values of the drag, 0 to 1.
  static constexpr int kAimSamples = 41;
  // Offsets tried across the paddle for the bounce, from one end to the other.
  static constexpr int kBounceSamples = 9;
  // Straight stretches of a ball's way a ray follows before it gives up on finding a block.
  static constexpr int kRaySegments = 4;

  // Time spent sweeping the aim before the launch, so a person watching sees the guide.
  float AimSeconds = 0.4f;
  // Share of the drag's range the paddle crosses in a second at most: a quick finger.
  float MaxSweepPerSecond = 4.f;
  // The stock is used while more breakable blocks than this stand and at most StockBallLimit
  // balls fly, at most once in StockCooldownSeconds of play.
  int StockBlocksAbove = 30;
  int StockBallLimit = 2;
  float StockCooldownSeconds = 2.f;
  // Play that breaks nothing this long is stuck (a ball circling where the paddle can't send
  // it elsewhere): each bounce then tries another way, and the stock is used whatever flies.
  float StallSeconds = 8.f;
  // Stuck this long with no stock left to try, it gives the level up as the pause screen does
  // (a ball circling for good in a pocket of indestructible blocks would hold the run forever).
  float GiveUpSeconds = 90.f;
  // Real time between two clicks out of a match, so a person watching sees each screen.
  float ClickSeconds = 0.5f;
  // Every level in turn rather than the first without a medal: after each match, won or lost,
  // the next level starts as the level screen starts one, and after the last level of the last
  // world the first again, so one run plays for as long as it is let (soak runs). Each level
  // started then writes a log line: which, how many so far, after how much play.
  bool EveryLevelInTurn = false;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // The first breakable block a ball sent from `origin` along `direction` meets, scored: an
  // explosive block by the blocks it sets off, well above any ordinary block (1); each bounce
  // off a wall or an indestructible block on the way halves it; back to the paddle, or nothing
  // breakable within kRaySegments stretches, 0.
  float ScoreRay(Vec2 origin, Vec2 direction) const;
  // The best launch value of the drag for the standing blocks, 0 to 1; between equally good
  // aims one is drawn from Random.
  float ChooseAim() const;
  // The drag value it steers with now, 0 to 1.
  float value() const { return _value; }

 private:
  // Where and when the next ball crosses the paddle's row; false when none is coming.
  struct Crossing {
    float x = 0.f;
    float time = 0.f;
  };
  bool NextCrossing(Crossing& crossing) const;
  bool NextPowerUp(Crossing& crossing) const;
  void OnRoundStart();
  void OnMatchLoad();
  void Aim();
  void Steer();
  void UseStock(bool ballInDanger, bool stuck);
  void GiveUp();
  void Navigate();
  void StartNextInTurn();
  bool InMatch() const;
  float BounceOffset(const Crossing& crossing);
  float BounceReach() const;
  float DragValueFor(float x) const;
  void MoveTowards(float target);

  MatchService* _matchService = nullptr;
  SaveService* _saveService = nullptr;
  BallSystem* _balls = nullptr;
  BlockSystem* _blocks = nullptr;
  PowerUpSystem* _powerUps = nullptr;
  Paddle* _paddle = nullptr;
  UIStateService* _uiStateService = nullptr;
  UIMainMenu* _menu = nullptr;
  UIEnd* _end = nullptr;
  UIRevive* _revive = nullptr;
  UIPause* _pause = nullptr;
  UIGameplay* _gameplay = nullptr;
  float _sinceClick = 0.f;
  float _value = 0.5f;
  float _aim = -1.f;  // chosen for the waiting round; negative: not yet
  float _aimedFor = 0.f;
  float _sinceStock = 0.f;
  float _bounceOffset = 0.f;
  bool _approaching = false;  // a ball is within a second of the paddle's row
  int _standing = -1;         // breakable blocks standing at the last frame of play
  float _sinceProgress = 0.f;
  int _levelsStarted = 0;
};

}  // namespace vellomar
