#include "game/screens/ui_continuous_rotation.h"

#include <cmath>

#include "game/screens/util_rotation.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace vellomar {

namespace {

// The signed turn from `from` to `to` the short way round, in [-180, 180]; a half turn keeps
// the sign of the plain difference, so a swing from 90 to -90 passes through 0.
float ShortestTurn(float from, float to) { return std::remainder(to - from, 360.f); }

}  // namespace

void UIContinuousRotation::OnEnable() { transform().SetRotation(initialRotation); }

void UIContinuousRotation::Start() { _targetRotation = maxRotation; }

void UIContinuousRotation::Update() {
  Transform& turning = transform();
  const float current = turning.rotation();
  const float turn = ShortestTurn(current, _targetRotation);
  const float step = rotationSpeed * Time::deltaTime();
  turning.SetRotation(std::fabs(turn) <= step ? _targetRotation : current + std::copysign(step, turn));

  const float angle = UtilRotation::GetPositiveRotation(turning.rotation());
  const float target = UtilRotation::GetPositiveRotation(_targetRotation);
  if (std::fabs(ShortestTurn(angle, target)) > kArrivalTolerance) return;
  if (goingMax) {
    _targetRotation = minRotation;
    goingMax = false;
  } else {
    _targetRotation = maxRotation;
    goingMax = true;
  }
}

}  // namespace vellomar
