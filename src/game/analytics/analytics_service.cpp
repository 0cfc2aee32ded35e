/*
 * Reports level starts, first medals and ratings to the cloud SDK as custom events. The match
 * service drives it: loading a match takes a snapshot of the level's saved result, and the end of
 * the match is judged against that snapshot, so the outcome does not depend on when the save is
 * updated.
 */
#include "game/analytics/analytics_service.h"

#include <string>

#include "framework/core/check.h"
#include "game/data/save_service.h"
#include "game/match/match_service.h"
#include "game/services/rate_service.h"
#include "platform/sdk/cloud_services_sdk.h"

namespace vellomar {

namespace {

constexpr const char* kName = "AnalyticsService";

bool IsMedal(MatchResult result) {
  return result == MatchResult::WonBronze || result == MatchResult::WonSilver ||
         result == MatchResult::WonGold;
}

AnalyticsParameters LevelParameters(int world, int level) {
  return AnalyticsParameters{{"worldIndex", world}, {"levelIndex", level}};
}

}  // namespace

void AnalyticsService::AutoInitialize() { ServiceProvider::GetService<AnalyticsService>(); }

void AnalyticsService::Preprocess() {
  _saveService = ServiceProvider::GetService<SaveService>();
  _matchService = ServiceProvider::GetService<MatchService>();
  _rateService = ServiceProvider::GetService<RateService>();
  // Handlers are registered only on services that were found, which is why the match handlers can
  // use _matchService without a null check.
  if (_matchService != nullptr) {
    _matchService->OnMatchLoad.Register<&AnalyticsService::OnMatchLoad>(*this);
    _matchService->OnMatchEnded.Register<&AnalyticsService::OnMatchEnded>(*this);
  }
  if (_rateService != nullptr) _rateService->OnRated.Register<&AnalyticsService::OnRated>(*this);
  if (_saveService == nullptr || _matchService == nullptr || _rateService == nullptr)
    Log::Warning("AnalyticsService: a service it listens to is missing; some events are not sent.");
}

void AnalyticsService::OnMatchLoad() {
  const int world = _matchService->CurrentWorldIndex();
  const int level = _matchService->CurrentLevelIndex();
  // Without a save service the level counts as not played, so a medal is still reported.
  _resultAtLoad =
      _saveService != nullptr ? _saveService->GetLevelResult(world, level) : MatchResult::NotPlayed;
  LogLevelStarted(world, level);
}

void AnalyticsService::OnMatchEnded(MatchResult result) {
  LogLevelCompleted(_matchService->CurrentWorldIndex(), _matchService->CurrentLevelIndex(), result);
}

void AnalyticsService::LogLevelStarted(int world, int level) {
  VM_FAIL_COND(_saveService == nullptr);
  // Only a level with no saved result counts as started; retrying one saved as Lost sends nothing.
  if (_saveService->GetLevelResult(world, level) != MatchResult::NotPlayed) return;
  CloudServices::Sdk().CustomData("levelStarted", LevelParameters(world, level));
  Log::Info(std::string(kName) + ": started " + std::to_string(world) + " - " + std::to_string(level));
}

void AnalyticsService::LogLevelCompleted(int world, int level, MatchResult result) {
  // An end without a medal leaves the snapshot untouched, so a match that is lost, revived and
  // then won with silver still reports its completion.
  if (!IsMedal(result)) return;
  // Only the first medal counts. A level loaded as Lost and ended with WonBronze is sent, and the
  // snapshot becomes WonBronze; a following WonGold in the same match stops here. A level loaded
  // with a medal never gets past this line.
  if (_resultAtLoad != MatchResult::NotPlayed && _resultAtLoad != MatchResult::Lost) return;
  // The level has its medal now: a second end of the same match (revived, won again) is no first one.
  _resultAtLoad = result;
  CloudServices::Sdk().CustomData("levelCompleted", LevelParameters(world, level));
  Log::Info(std::string(kName) + ": completed " + std::to_string(world) + " - " + std::to_string(level));
}

void AnalyticsService::OnRated(int rate) {
  CloudServices::Sdk().CustomData("rate", AnalyticsParameters{{"rate", rate}});
  Log::Info(std::string(kName) + ": rate " + std::to_string(rate));
}

// Not tied to a signal here: whoever shows the popup calls it. The event carries no parameters.
void AnalyticsService::RatePopupShown() {
  CloudServices::Sdk().CustomData("rate-popup", AnalyticsParameters{});
  Log::Info("AnalyticsService: rate-popup");
}

}  // namespace vellomar
