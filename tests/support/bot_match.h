#pragma once

// One match of the harness played out by the bot, frame by frame, and how it went: shared by the
// autoplay tests and tools/validate-levels, which read the same figures.

#include <algorithm>

#include "framework/core/service_provider.h"
#include "game/data/match_result.h"
#include "game/data/save_service.h"
#include "support/game_harness.h"

namespace vellomar {

struct BotMatch {
  MatchResult result = MatchResult::NotPlayed;  // as stored in the save; NotPlayed: not ended in time
  int frames = 0;
  int destroyed = 0;
  int peakBalls = 0;
  int livesLeft = 0;
  bool operator==(const BotMatch&) const = default;
};

// Runs the harness's match until it ends or `maxFrames` have passed.
inline BotMatch PlayOut(GameHarness& game, int maxFrames) {
  BotMatch outcome;
  MatchService& match = game.match();
  while (match.MatchState() != MatchState::ENDED && outcome.frames < maxFrames) {
    game.Frames(1);
    ++outcome.frames;
    outcome.peakBalls = std::max(outcome.peakBalls, static_cast<int>(game.play.balls->BallsInPlay()));
  }
  if (match.MatchState() == MatchState::ENDED)
    outcome.result = ServiceProvider::GetService<SaveService>()->GetLevelResult(match.CurrentWorldIndex(),
                                                                                match.CurrentLevelIndex());
  outcome.destroyed = game.BlocksDestroyed();
  outcome.livesLeft = match.NumberOfLifes();
  return outcome;
}

// The word a table shows for a match's end.
inline const char* MedalName(MatchResult result) {
  switch (result) {
    case MatchResult::WonGold:
      return "gold";
    case MatchResult::WonSilver:
      return "silver";
    case MatchResult::WonBronze:
      return "bronze";
    case MatchResult::Lost:
      return "lost";
    case MatchResult::NotPlayed:
      break;
  }
  return "unfinished";
}

}  // namespace vellomar
