#pragma once

#include <string>
#include <string_view>

#include "platform/scene/component.h"

namespace vellomar {

class Animator;

// Sits on the wheel's animated object: when the spin clip passes its event "SetLuckyWheelPopup"
// (at its end), the wheel above it grants the spin's reward and opens the popup.
class UILuckyWheelPopup : public Cloneable<UILuckyWheelPopup> {
 public:
  static constexpr std::string_view kSpinEndEvent = "SetLuckyWheelPopup";

  void Awake() override;
  void OnDestroy() override;

  void SetLuckyWheelPopup();

 private:
  void OnAnimationEvent(std::string name);

  Animator* _animator = nullptr;
};

}  // namespace vellomar
