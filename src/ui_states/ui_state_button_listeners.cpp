/*
 * Ties a button's click to the state service. Awake finds both and registers OnClick, and a click
 * then sets State to the value the derived listener passed at construction.
 */
#include "ui_states/ui_state_button_listeners.h"

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "ui_states/ui_state_service.h"

namespace vellomar {

void UIStateButtonListener::Awake() {
  _uistateservice = ServiceProvider::GetService<UIStateService>();
  _button = gameObject().GetComponent<Button>();
  VM_WARN_FAIL_COND_MSG(_button == nullptr,
                        "State button listener on " + gameObject().name() + " has no button to listen to");
  _button->onClick.Register<&UIStateButtonListener::OnClick>(*this);
}

void UIStateButtonListener::OnDestroy() {
  // The registration is bound to this object, so it has to end before the object does.
  if (_button != nullptr) _button->onClick.Unregister<&UIStateButtonListener::OnClick>(*this);
  _button = nullptr;
}

void UIStateButtonListener::OnClick() {
  if (_uistateservice != nullptr) _uistateservice->SetState(State, _activates);
}

}  // namespace vellomar
