#pragma once

#include <cstdint>

namespace vellomar {

// The frame's clock, fed by the frame loop. Scaled values follow `timeScale`; unscaled ones
// are real time. Inside a fixed step, `deltaTime` is the fixed step's length, so code that
// runs in both phases reads the right delta.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime() { return _unscaledDeltaTime; }
  static double time() { return _time; }
  static double unscaledTime() { return _unscaledTime; }
  // Real time since the loop started; the same as unscaledTime.
  static double realtimeSinceStartup() { return _unscaledTime; }
  // Scaled time covered by the fixed steps so far, the current one included.
  static double fixedTime() { return _fixedTime; }
  static float timeScale() { return _timeScale; }
  static float fixedDeltaTime() { return _fixedDeltaTime; }
  // Frames begun so far; the first frame reads 1.
  static int64_t frameCount() { return _frameCount; }
  static int targetFrameRate() { return _targetFrameRate; }
  // Longest scaled delta one frame may report; a stall does not turn into a jump.
  static float maximumDeltaTime() { return _maximumDeltaTime; }
  static bool inFixedTimeStep() { return _inFixedTimeStep; }

  // Negative values are refused with a log line and leave the scale unchanged.
  static void SetTimeScale(float scale);
  // Non-positive values are refused with a log line.
  static void SetFixedDeltaTime(float seconds);
  // -1 means "as fast as the platform allows".
  static void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }
  static void SetMaximumDeltaTime(float seconds);

  // Called by the frame loop at the start of every frame with the real time that passed.
  static void BeginFrame(float unscaledDelta);
  // Called by the frame loop around each fixed step.
  static void BeginFixedStep();
  static void EndFixedStep() { _inFixedTimeStep = false; }

  // Back to the state before the first frame (tests, a restarted loop).
  static void Reset();

 private:
  static inline float _deltaTime = 0.f;
  static inline float _unscaledDeltaTime = 0.f;
  static inline double _time = 0.0;
  static inline double _unscaledTime = 0.0;
  static inline double _fixedTime = 0.0;
  static inline float _timeScale = 1.f;
  static inline float _fixedDeltaTime = 1.f / 60.f;
  static inline float _maximumDeltaTime = 1.f / 3.f;
  static inline int64_t _frameCount = 0;
  static inline int _targetFrameRate = 60;
  static inline bool _inFixedTimeStep = false;
};

}  // namespace vellomar
