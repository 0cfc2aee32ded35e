#pragma once

#include "framework/core/signal.h"
#include "platform/scene/component.h"

namespace vellomar {

class Slider;

// A bar that fills or empties by itself in game time: from `initialFillRate` to
// `finalFillRate` over `totalTransitionTimeFillRate` seconds, each time its object is shown or
// RestartFill is called; SliderFinished one frame after the end value shows. Stepped by its own
// Update, so a run costs nothing but the frame's call.
class UIAutoSlider : public Cloneable<UIAutoSlider> {
 public:
  UIAutoSlider() = default;
  // Settings only: neither the run in progress nor the handlers of SliderFinished.
  UIAutoSlider(const UIAutoSlider& other);

  float initialFillRate = 1.f;
  float finalFillRate = 1.f;
  float totalTransitionTimeFillRate = 1.f;
  bool shouldTurnOffInFinalFillRateReached = true;

  Signal<> SliderFinished;

  // Starts the run again from the start value.
  void RestartFill();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  float actualFillRateTime() const { return _actualFillRateTime; }

 private:
  // Shows the value of the time reached and moves the time on by the frame's.
  void Step();
  void Finish();

  Slider* _slider = nullptr;
  float _actualFillRateTime = 0.f;
  // A run is in progress; the value it showed last.
  bool _running = false;
  float _shownValue = 0.f;
};

}  // namespace vellomar
