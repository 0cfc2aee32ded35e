#include "game/screens/ui_auto_slider.h"

#include <algorithm>

#include "framework/core/check.h"
#include "framework/scene/await.h"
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

// A run waits on frames of its own; a hidden bar does not go on counting.
void UIAutoSlider::OnDisable() {
  if (_run) _routines.Stop(_run);
  _run = {};
}

void UIAutoSlider::RestartFill() {
  if (_run) _routines.Stop(_run);
  _actualFillRateTime = 0.f;
  _run = _routines.Start(Fill());
}

Routine UIAutoSlider::Fill() {
  const float maxValue = std::max(initialFillRate, finalFillRate);
  for (;;) {
    const float value = UtilNumber::GetCurrentNumber(initialFillRate, finalFillRate, _actualFillRateTime,
                                                     totalTransitionTimeFillRate);
    if (_slider != nullptr) _slider->SetNormalizedValue(maxValue != 0.f ? value / maxValue : 0.f);
    _actualFillRateTime += Time::deltaTime();
    co_await Await::NextUpdate();
    if (value == finalFillRate) break;
  }
  _run = {};
  // The finish may hide this object (which stops runs): raise the signal on a settled state.
  gameObject().SetActive(!shouldTurnOffInFinalFillRateReached);
  SliderFinished.Invoke();
}

}  // namespace vellomar
