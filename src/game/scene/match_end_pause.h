#pragma once

#include "game/data/match_result.h"
#include "platform/scene/component.h"

namespace vellomar {

class MatchService;
class LevelService;
class Text;

// Until the end and revive screens exist: a short pause with a line of text when a match ends,
// then the next level after a win or the same level again after a loss.
//
// Sits on an object that stays active while the end and revive panels show (the canvas's root).
// Set by the composer: the two labels (on the End and Revive panels).
class MatchEndPause final : public Component {
 public:
  Text* WonText = nullptr;
  Text* LostText = nullptr;
  float Seconds = 2.5f;  // real time, so a pause elsewhere can't hold it

  // The level that follows (world, level) among the game's worlds, or false after the last one.
  static bool NextLevel(const LevelService& levels, int& world, int& level);
  // Whether a match has ended and the next one waits for the pause to run out.
  bool waiting() const { return _waiting; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnMatchEnded(MatchResult result);
  void OnMatchStarted();
  void Continue();

  MatchService* _matchService = nullptr;
  LevelService* _levelService = nullptr;
  MatchResult _result = MatchResult::NotPlayed;
  float _waited = 0.f;
  bool _waiting = false;
};

}  // namespace vellomar
