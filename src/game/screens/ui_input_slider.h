#pragma once

#include "framework/core/signal.h"
#include "platform/scene/component.h"
#include "platform/ui/event_handlers.h"

namespace vellomar {

class Slider;

// Forwards a slider's changes, and the value it has when the pointer is released on it, for
// authored screens (a volume bar that plays a sample at the release).
class UIInputSlider : public Cloneable<UIInputSlider>, public IPointerUpHandler {
 public:
  UIInputSlider() = default;
  // Settings only: the handlers of the signals stay with the original.
  UIInputSlider(const UIInputSlider& other) : Cloneable(other) {}

  Signal<float> OnValueChanged;
  Signal<float> OnValueChangedEnded;

  void Awake() override;
  void OnDestroy() override;
  void OnPointerUp(const PointerEventData& eventData) override;

 private:
  void OnSliderValueChanged(float value);

  Slider* _slider = nullptr;
};

}  // namespace vellomar
