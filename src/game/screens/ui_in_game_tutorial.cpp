/*
 * Listens for the match's aiming request and switches the Tutorial state off when it comes. The
 * registration made in Awake ends with that first request, or in OnDestroy if none came.
 */
#include "game/screens/ui_in_game_tutorial.h"

#include "framework/core/service_provider.h"
#include "game/match/match_service.h"
#include "ui_states/ui_state_service.h"
#include "ui_states/ui_states.h"

namespace vellomar {

void UIInGameTutorial::Awake() {
  _uiStateService = ServiceProvider::GetService<UIStateService>();
  _matchService = ServiceProvider::GetService<MatchService>();
  _matchService->OnRequestAimingBall.Register<&UIInGameTutorial::OnRequestAimingBall>(*this);
}

void UIInGameTutorial::OnDestroy() {
  if (_matchService != nullptr)
    _matchService->OnRequestAimingBall.Unregister<&UIInGameTutorial::OnRequestAimingBall>(*this);
}

void UIInGameTutorial::OnRequestAimingBall(float /*value*/) {
  // Dropped first, so later drags don't switch the state again.
  _matchService->OnRequestAimingBall.Unregister<&UIInGameTutorial::OnRequestAimingBall>(*this);
  _uiStateService->SetState(UIStates::Tutorial, false);
}

}  // namespace vellomar
