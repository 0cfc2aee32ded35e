#pragma once

#include "platform/scene/component.h"

namespace vellomar {

// A decoration that swings between two angles (degrees about the axis facing the viewer): it
// starts at `initialRotation` on each activation, turns to `maxRotation`, then back and forth
// between `maxRotation` and `minRotation` at `rotationSpeed` degrees per second.
class UIContinuousRotation : public Cloneable<UIContinuousRotation> {
 public:
  float initialRotation = 30.f;
  float maxRotation = 90.f;
  float minRotation = -90.f;
  float rotationSpeed = 180.f;
  bool goingMax = true;

  void OnEnable() override;
  void Start() override;
  void Update() override;

  float targetRotation() const { return _targetRotation; }

  // Turning points closer than this count as reached.
  static constexpr float kArrivalTolerance = 0.01f;

 private:
  float _targetRotation = 0.f;
};

}  // namespace vellomar
