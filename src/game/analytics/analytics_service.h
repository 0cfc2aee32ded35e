#pragma once

#include "framework/core/service_provider.h"
#include "game/data/match_result.h"

namespace vellomar {

class MatchService;
class RateService;
class SaveService;

// Turns a few moments of play into analytics events: the start of a level with no result yet,
// the first medal on a level, the pre-rating popup shown, and a rating given.
class AnalyticsService final : public IService {
 public:
  // Asked for once at start-up, so the service listens from then on.
  static void AutoInitialize();

  void Preprocess() override;
  void Postprocess() override {}

  // "levelStarted" when the level has no recorded result.
  void LogLevelStarted(int world, int level);
  // "levelCompleted" for a medal on a level that had none when its match was loaded.
  void LogLevelCompleted(int world, int level, MatchResult result);
  // Each activation of the pre-rating popup.
  void RatePopupShown();

 private:
  void OnMatchLoad();
  void OnMatchEnded(MatchResult result);
  void OnRated(int rate);

  SaveService* _saveService = nullptr;
  MatchService* _matchService = nullptr;
  RateService* _rateService = nullptr;
  // The level's saved result when its match was loaded: the match stores the new result before
  // it announces the end, so the first medal is told from this note.
  MatchResult _resultAtLoad = MatchResult::NotPlayed;
};

}  // namespace vellomar
