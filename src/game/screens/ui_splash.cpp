#include "game/screens/ui_splash.h"

#include "framework/core/service_provider.h"
#include "framework/scene/await.h"
#include "platform/scene/game_object.h"
#include "ui_states/ui_panel.h"
#include "ui_states/ui_state_service.h"
#include "ui_states/ui_states.h"

namespace vellomar {

void UISplash::Awake() {
  _uiStateService = ServiceProvider::GetService<UIStateService>();
  _panel = gameObject().GetComponent<UIPanel>();
}

void UISplash::OnEnable() {
  _routines.StopAll();
  _routines.Start(WaitThenOpenMenu());
}

// A splash put away early cancels its wait, so the menu never replaces what took its place.
void UISplash::OnDisable() { _routines.StopAll(); }

Routine UISplash::WaitThenOpenMenu() {
  co_await Await::Seconds(SplashAnimation.length);
  if (_uiStateService == nullptr || !StillShown()) co_return;
  _uiStateService->SetState(UIStates::Menu, true);
}

// A panel hides within a few frames of its state going off; the wait may end in between.
bool UISplash::StillShown() const {
  return _panel == nullptr || _uiStateService->IsAnyStateActive(_panel->ActiveStates);
}

}  // namespace vellomar
