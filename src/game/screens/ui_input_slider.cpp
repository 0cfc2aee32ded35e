/*
 * Hooks onto the Slider of its own object and passes the values on through two signals of its own,
 * so listeners need not know the slider.
 */
#include "game/screens/ui_input_slider.h"

#include "framework/core/check.h"
#include "platform/scene/game_object.h"
#include "platform/ui/slider.h"

namespace vellomar {

void UIInputSlider::Awake() {
  _slider = gameObject().GetComponent<Slider>();
  VM_WARN_FAIL_COND_MSG(_slider == nullptr, "UIInputSlider on '" + gameObject().name() + "' has no Slider.");
  _slider->onValueChanged.Register<&UIInputSlider::OnSliderValueChanged>(*this);
}

void UIInputSlider::OnDestroy() {
  if (_slider != nullptr) _slider->onValueChanged.Unregister<&UIInputSlider::OnSliderValueChanged>(*this);
}

void UIInputSlider::OnSliderValueChanged(float value) { OnValueChanged.Invoke(value); }

void UIInputSlider::OnPointerUp(const PointerEventData& /*eventData*/) {
  // The value is read from the slider, so a release without any change still reports one.
  if (_slider != nullptr) OnValueChangedEnded.Invoke(_slider->value());
}

}  // namespace vellomar
