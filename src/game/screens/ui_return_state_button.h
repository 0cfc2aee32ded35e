#pragma once

#include "platform/scene/component.h"
#include "ui_states/ui_state_asset.h"

namespace vellomar {

class Button;
class UIStateService;

// A back button whose way back can be changed for one trip: a click activates the state set
// by ReturnOnce since the last click, else `State`. The shop's back goes to the menu, or back to
// the match it was opened from.
//
// Sits on the button (found on the same object).
class UIReturnStateButton final : public Cloneable<UIReturnStateButton> {
 public:
  UIStateAsset State;

  UIReturnStateButton() = default;
  UIReturnStateButton(const UIReturnStateButton& other) : Cloneable(other), State(other.State) {}

  // The next click goes to `state` instead of `State`.
  void ReturnOnce(const UIStateAsset& state);
  bool hasReturn() const { return _hasReturn; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnClick();

  UIStateService* _states = nullptr;
  Button* _button = nullptr;
  UIStateAsset _return;
  bool _hasReturn = false;
};

}  // namespace vellomar
