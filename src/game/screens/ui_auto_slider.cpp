#include "game/screens/ui_auto_slider.h"

#include <algorithm>

#include "framework/core/check.h"
#include "game/screens/util_number.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/slider.h"

namespace vellomar {

UIAutoSlider::UIAutoSlider(const UIAutoSlider& other)
    : Cloneable(other),
      initialFillRate(other.initialFillRate),
      finalFillRate(other.finalFillRate),
      totalTransitionTimeFillRate(other.totalTransitionTimeFillRate),
      shouldTurnOffInFinalFillRateReached(other.shouldTurnOffInFinalFillRateReached) {}

void UIAutoSlider::Awake() {
  _slider = gameObject().GetComponent<Slider>();
  VM_WARN_FAIL_COND_MSG(_slider == nullptr, "UIAutoSlider on '" + gameObject().name() + "' has no Slider.");
}

void UIAutoSlider::OnEnable() { RestartFill(); }

// A hidden bar does not go on counting.
void UIAutoSlider::OnDisable() { _running = false; }

void UIAutoSlider::RestartFill() {
  _actualFillRateTime = 0.f;
  _running = true;
  Step();
}

void UIAutoSlider::Update() {
  if (!_running) return;
  // The end value was on screen for a frame: the run is over.
  if (_shownValue == finalFillRate)
    Finish();
  else
    Step();
}

void UIAutoSlider::Step() {
  const float maxValue = std::max(initialFillRate, finalFillRate);
  _shownValue = UtilNumber::GetCurrentNumber(initialFillRate, finalFillRate, _actualFillRateTime,
                                             totalTransitionTimeFillRate);
  if (_slider != nullptr) _slider->SetNormalizedValue(maxValue != 0.f ? _shownValue / maxValue : 0.f);
  _actualFillRateTime += Time::deltaTime();
}

void UIAutoSlider::Finish() {
  _running = false;
  // Hiding the object first: the signal's handlers see the bar as it stays.
  gameObject().SetActive(!shouldTurnOffInFinalFillRateReached);
  SliderFinished.Invoke();
}

}  // namespace vellomar
