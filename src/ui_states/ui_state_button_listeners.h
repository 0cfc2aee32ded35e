#pragma once

#include "platform/scene/component.h"
#include "ui_states/ui_state_asset.h"

namespace vellomar {

class Button;
class UIStateService;

// Sets a UI state when the button on the same object is clicked (back, close and open buttons).
// The base holds what both listeners share; `activates` is what a click sets the state to.
class UIStateButtonListener : public Component {
 public:
  UIStateAsset State;

  void Awake() override;
  void OnDestroy() override;

 protected:
  explicit UIStateButtonListener(bool activates) : _activates(activates) {}
  UIStateButtonListener(const UIStateButtonListener& other)
      : Component(other), State(other.State), _activates(other._activates) {}

 private:
  void OnClick();

  bool _activates;
  UIStateService* _uistateservice = nullptr;
  Button* _button = nullptr;
};

class UIActiveStateButtonListener : public Cloneable<UIActiveStateButtonListener, UIStateButtonListener> {
 public:
  UIActiveStateButtonListener() : Cloneable(true) {}
};

class UIDisableStateButtonListener : public Cloneable<UIDisableStateButtonListener, UIStateButtonListener> {
 public:
  UIDisableStateButtonListener() : Cloneable(false) {}
};

}  // namespace vellomar
