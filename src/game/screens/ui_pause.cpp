/*
 * Keeps the pause content in step with the match state and turns the screen's buttons into match
 * service calls. Refresh reads the state afresh on each event, so it needs no flag of its own that
 * could drift.
 */
#include "game/screens/ui_pause.h"

#include "framework/core/service_provider.h"
#include "game/match/match_service.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/ui/selectable.h"

namespace vellomar {

// Looks the service up on first use and keeps it. The result is dereferenced unchecked, so the
// service must be registered by then.
MatchService& UIPause::Match() {
  if (_matchService == nullptr) _matchService = ServiceProvider::GetService<MatchService>();
  return *_matchService;
}

void UIPause::Awake() {
  Match().OnPauseStatusChanged.Register<&UIPause::Refresh>(*this);
  // A new round (a level started from elsewhere) never keeps the pause screen up.
  Match().OnRoundStart.Register<&UIPause::Refresh>(*this);
  Refresh();
}

void UIPause::OnDestroy() {
  // Tests the field rather than calling Match(), which would start a lookup during teardown.
  if (_matchService == nullptr) return;
  _matchService->OnPauseStatusChanged.Unregister<&UIPause::Refresh>(*this);
  _matchService->OnRoundStart.Unregister<&UIPause::Refresh>(*this);
}

void UIPause::RemapReferences(const CloneContext& context) {
  context.Remap(Content);
  context.Remap(FirstSelected);
}

void UIPause::Refresh() {
  const bool paused = Match().MatchState() == MatchState::PAUSED;
  if (Content != nullptr) Content->SetActive(paused);
  if (paused && FirstSelected != nullptr) FirstSelected->Select();
}

void UIPause::ResumeGame() { Match().DispatchUnpauseGame(); }

void UIPause::ReloadLevel() {
  Match().DispatchUnpauseGame();
  Match().ResetMatch();
}

// The match is unpaused before it is ended as lost, and its level is cleaned last.
void UIPause::CleanLevel() {
  Match().DispatchUnpauseGame();
  Match().EndMatch(MatchResult::Lost, 0);
  Match().CleanLevel();
}

}  // namespace vellomar
