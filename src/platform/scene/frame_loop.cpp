#include "platform/scene/frame_loop.h"

#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace vellomar {

void FrameLoop::Frame(float unscaledDelta) {
  Time::BeginFrame(unscaledDelta);
  _scene.RunStarts();
  FixedSteps();
  _scene.RunFrameSystemsPreUpdate();
  _scene.RunStarts();
  _scene.RunUpdate();
  _scene.RunFrameSystemsPostUpdate();
  _scene.RunLateUpdate();
  _scene.RunFrameSystemsPostLateUpdate();
  _scene.RunFrameSystemsEndOfFrame();
  _scene.FlushDestroys();
}

void FrameLoop::FixedSteps() {
  const double step = Time::fixedDeltaTime();
  _accumulator += Time::deltaTime();
  _fixedStepsLastFrame = 0;
  // The tolerance keeps float rounding of a frame that is exactly one step from skipping it.
  constexpr double kTolerance = 1e-7;
  while (_accumulator + kTolerance >= step) {
    if (_fixedStepsLastFrame == _maxFixedStepsPerFrame) {
      _accumulator = 0.0;  // too far behind: drop the backlog rather than spiral
      break;
    }
    Time::BeginFixedStep();
    _scene.RunStarts();
    _scene.RunFixedUpdate();
    _scene.RunFrameSystemsFixedStep(static_cast<float>(step));
    _scene.RunFrameSystemsAfterFixedStep();
    Time::EndFixedStep();
    _accumulator -= step;
    ++_fixedStepsLastFrame;
  }
  if (_accumulator < 0.0) _accumulator = 0.0;
}

void FrameLoop::RunFrames(int count) {
  for (int i = 0; i < count && !_quitRequested; ++i) Frame(Time::fixedDeltaTime());
}

}  // namespace vellomar
