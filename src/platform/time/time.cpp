/*
 * Keeps the frame's time values in static state. BeginFrame sets the deltas and adds them to the
 * running totals; between BeginFixedStep and EndFixedStep deltaTime() switches to the fixed
 * length.
 */
#include "platform/time/time.h"

#include <algorithm>
#include <string>

#include "framework/core/check.h"
#include "framework/core/log.h"

namespace vellomar {

float Time::deltaTime() { return _inFixedTimeStep ? _fixedDeltaTime : _deltaTime; }

void Time::SetTimeScale(float scale) {
  // Written as a negated comparison so that NaN is refused as well.
  VM_WARN_FAIL_COND_MSG(!(scale >= 0.f), "Time scale must be zero or positive, got " + std::to_string(scale));
  _timeScale = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
  VM_WARN_FAIL_COND_MSG(!(seconds > 0.f),
                        "Fixed delta time must be positive, got " + std::to_string(seconds));
  _fixedDeltaTime = seconds;
}

void Time::SetMaximumDeltaTime(float seconds) {
  VM_WARN_FAIL_COND_MSG(!(seconds > 0.f),
                        "Maximum delta time must be positive, got " + std::to_string(seconds));
  _maximumDeltaTime = seconds;
}

void Time::BeginFrame(float unscaledDelta) {
  // A clock that stepped back counts as no time passed, though the frame is still counted.
  const float real = std::max(unscaledDelta, 0.f);
  ++_frameCount;
  _unscaledDeltaTime = real;
  _unscaledTime += real;
  // The cap comes before the scale: with the default cap, a 2 s stall at scale 2 gives 2/3 s.
  // Unscaled time keeps the full 2 s.
  _deltaTime = std::min(real, _maximumDeltaTime) * _timeScale;
  _time += _deltaTime;
}

void Time::BeginFixedStep() {
  _inFixedTimeStep = true;
  _fixedTime += _fixedDeltaTime;
}

void Time::Reset() {
  _deltaTime = 0.f;
  _unscaledDeltaTime = 0.f;
  _time = 0.0;
  _unscaledTime = 0.0;
  _fixedTime = 0.0;
  _timeScale = 1.f;
  _fixedDeltaTime = 1.f / 60.f;
  _maximumDeltaTime = 1.f / 3.f;
  _frameCount = 0;
  _targetFrameRate = 60;
  _inFixedTimeStep = false;
}

}  // namespace vellomar
