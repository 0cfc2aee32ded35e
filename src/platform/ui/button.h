#pragma once

#include "framework/core/signal.h"
#include "platform/ui/selectable.h"

namespace vellomar {

// A pressable control: a click (press and release on it) or a submit while it holds the
// selection raises `onClick`, only while it is interactable.
class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler, public ISubmitHandler {
 public:
  Button() = default;
  // A copy takes the settings; handlers registered on the original's onClick stay there.
  Button(const Button& other) : Cloneable(other) {}

  Signal<> onClick;

  void OnPointerClick(const PointerEventData& eventData) override;
  void OnSubmit(const BaseEventData& eventData) override;

 private:
  void Press();
};

}  // namespace vellomar
