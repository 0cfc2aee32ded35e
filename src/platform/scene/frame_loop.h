#pragma once

#include "platform/scene/frame_system.h"
#include "platform/scene/fwd.h"

namespace vellomar {

// Runs frames of a scene and feeds Time. Fixed steps come from an accumulator of scaled time:
// a slow frame runs several (at most maxFixedStepsPerFrame, the rest of the backlog is dropped),
// a fast one may run none. The order within a frame is given in frame_system.h.
class FrameLoop {
 public:
  explicit FrameLoop(Scene& scene) : _scene(scene) {}

  // One frame after `unscaledDelta` seconds of real time.
  void Frame(float unscaledDelta);
  // Headless stepping: `count` frames of exactly one fixed delta each, so one fixed step per
  // frame at time scale 1. Stops early when Quit() was requested.
  void RunFrames(int count);

  // Asks the owner of the loop to stop after the current frame.
  void Quit() { _quitRequested = true; }
  bool quitRequested() const { return _quitRequested; }

  int maxFixedStepsPerFrame() const { return _maxFixedStepsPerFrame; }
  void SetMaxFixedStepsPerFrame(int steps) { _maxFixedStepsPerFrame = steps > 0 ? steps : 1; }
  int fixedStepsLastFrame() const { return _fixedStepsLastFrame; }
  Scene& scene() const { return _scene; }

 private:
  void FixedSteps();

  Scene& _scene;
  double _accumulator = 0.0;
  int _maxFixedStepsPerFrame = 8;
  int _fixedStepsLastFrame = 0;
  bool _quitRequested = false;
};

}  // namespace vellomar
