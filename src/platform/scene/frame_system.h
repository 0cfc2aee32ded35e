#pragma once

namespace vellomar {

// A scene-wide system driven by the frame loop (physics world, input, rendering). Each frame:
//   fixed steps, each: components' FixedUpdate → FixedStep(dt) of every system → AfterFixedStep()
//   of every system (contact callbacks, so a step's results are complete before anyone reacts);
//   PreUpdate() → components' Update → PostUpdate() → components' LateUpdate → PostLateUpdate()
//   → EndOfFrame() (drawing) → the frame's deferred destroys.
// Within each stage, systems run in their FrameOrder (frame_order.h).
class IFrameSystem {
 public:
  virtual ~IFrameSystem() = default;
  virtual void FixedStep(float fixedDeltaTime) { (void)fixedDeltaTime; }
  virtual void AfterFixedStep() {}
  virtual void PreUpdate() {}
  virtual void PostUpdate() {}
  virtual void PostLateUpdate() {}
  virtual void EndOfFrame() {}
};

}  // namespace vellomar
