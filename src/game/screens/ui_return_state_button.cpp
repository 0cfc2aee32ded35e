/*
 * Sends a click to a UI state, either the fixed one or a target set for a single use.
 */
#include "game/screens/ui_return_state_button.h"

#include "framework/core/service_provider.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "ui_states/ui_state_service.h"

namespace vellomar {

// A second call before the click replaces the first target; they do not queue.
void UIReturnStateButton::ReturnOnce(const UIStateAsset& state) {
  _return = state;
  _hasReturn = true;
}

void UIReturnStateButton::Awake() {
  _states = ServiceProvider::GetService<UIStateService>();
  _button = gameObject().GetComponent<Button>();
  if (_button != nullptr) _button->onClick.Register<&UIReturnStateButton::OnClick>(*this);
}

void UIReturnStateButton::OnDestroy() {
  if (_button != nullptr) _button->onClick.Unregister<&UIReturnStateButton::OnClick>(*this);
}

void UIReturnStateButton::OnClick() {
  const bool once = _hasReturn;
  // Cleared before the state change, so a ReturnOnce made during SetState counts for the next
  // click.
  _hasReturn = false;
  _states->SetState(once ? _return : State, true);
}

}  // namespace vellomar
