/*
 * Holds the game on the end message for a short while after a match, then starts the next one. The
 * match service's end event stores the result, sets the label and arms a timer that Update
 * advances; once it reaches Seconds, Continue resets the match after a loss or moves on after a
 * win. A round that starts in the meantime disarms the timer, so the pause does not load a level
 * over a running match.
 */
#include "game/scene/match_end_pause.h"

#include "framework/core/service_provider.h"
#include "game/match/level_service.h"
#include "game/match/match_service.h"
#include "platform/time/time.h"
#include "platform/ui/text.h"

namespace vellomar {

namespace {

const char* Headline(MatchResult result) {
  switch (result) {
    case MatchResult::WonGold:
      return "Level cleared! Gold";
    case MatchResult::WonSilver:
      return "Silver medal";
    case MatchResult::WonBronze:
      return "Bronze medal";
    default:
      return "Out of lives";
  }
}

}  // namespace

void MatchEndPause::Awake() {
  _matchService = ServiceProvider::GetService<MatchService>();
  _levelService = ServiceProvider::GetService<LevelService>();
  _matchService->OnMatchEnded.Register<&MatchEndPause::OnMatchEnded>(*this);
  // Any new round (a revive, a restart from elsewhere) ends the wait.
  _matchService->OnRoundStart.Register<&MatchEndPause::OnMatchStarted>(*this);
}

void MatchEndPause::OnDestroy() {
  // Null when Awake has not run, and then there is nothing to unregister.
  if (_matchService == nullptr) return;
  _matchService->OnMatchEnded.Unregister<&MatchEndPause::OnMatchEnded>(*this);
  _matchService->OnRoundStart.Unregister<&MatchEndPause::OnMatchStarted>(*this);
}

void MatchEndPause::OnMatchEnded(MatchResult result) {
  _result = result;
  _waited = 0.f;
  _waiting = true;
  if (result == MatchResult::Lost) {
    if (LostText != nullptr) LostText->SetText(std::string(Headline(result)) + ": trying again");
  } else if (WonText != nullptr) {
    WonText->SetText(std::string(Headline(result)) + ": next level");
  }
}

void MatchEndPause::OnMatchStarted() { _waiting = false; }

void MatchEndPause::Update() {
  if (!_waiting) return;
  _waited += Time::unscaledDeltaTime();
  if (_waited >= Seconds) Continue();
}

// Reads world and level as the current place and overwrites them only on success. From world 0,
// level 4, with no level 5 but a level 0 in world 1, they become 1 and 0. A world without a level
// 0 is passed over.
bool MatchEndPause::NextLevel(const LevelService& levels, int& world, int& level) {
  if (levels.GetLevel(world, level + 1) != nullptr) {
    ++level;
    return true;
  }
  for (int next = world + 1; next < levels.WorldCount(); ++next) {
    if (levels.GetLevel(next, 0) != nullptr) {
      world = next;
      level = 0;
      return true;
    }
  }
  return false;
}

void MatchEndPause::Continue() {
  _waiting = false;
  if (_result == MatchResult::Lost) {
    _matchService->ResetMatch();
    return;
  }
  int world = _matchService->CurrentWorldIndex();
  int level = _matchService->CurrentLevelIndex();
  // After the last level the first one not yet won, if any, else the last one again.
  if (NextLevel(*_levelService, world, level)) {
    _matchService->LoadMatch(world, level);
  } else {
    _matchService->PlayNext();
    if (_matchService->MatchState() == MatchState::ENDED) _matchService->ResetMatch();
  }
}

}  // namespace vellomar
