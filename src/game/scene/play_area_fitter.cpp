#include "game/scene/play_area_fitter.h"

#include "game/match/camera_limits.h"
#include "platform/scene/transform.h"

namespace vellomar {

void PlayAreaFitter::LateUpdate() {
  const float left = CameraLimits::WorldLeftAnchor();
  const float right = CameraLimits::WorldRightAnchor();
  const float top = CameraLimits::WorldUpperAnchor();
  const float bottom = CameraLimits::WorldBottomAnchor();
  // Not measured yet: nothing sensible to fit to.
  if (!(right > left) || !(top > bottom)) return;
  if (_fitted && left == _left && right == _right && top == _top && bottom == _bottom) return;
  Fit(left, right, top, bottom);
}

void PlayAreaFitter::Fit(float left, float right, float top, float bottom) {
  _left = left;
  _right = right;
  _top = top;
  _bottom = bottom;
  _fitted = true;
  const float t = WallThickness;
  const float lost = bottom - DeadZoneDepth;
  // The side walls reach from well below the loss line to the top wall's outer face, so no ball
  // slips between two walls at a corner.
  const float sideLow = lost - 2.f * t;
  const float sideHigh = top + t;
  const float sideHeight = sideHigh - sideLow;
  const float sideY = 0.5f * (sideLow + sideHigh);
  if (WallLeft != nullptr) {
    WallLeft->SetPosition({left - 0.5f * t, sideY, 0.f});
    WallLeft->SetLocalScale({t, sideHeight, 1.f});
  }
  if (WallRight != nullptr) {
    WallRight->SetPosition({right + 0.5f * t, sideY, 0.f});
    WallRight->SetLocalScale({t, sideHeight, 1.f});
  }
  if (WallTop != nullptr) {
    WallTop->SetPosition({0.5f * (left + right), top + 0.5f * t, 0.f});
    WallTop->SetLocalScale({right - left + 2.f * t, t, 1.f});
  }
  if (PaddleRow != nullptr) PaddleRow->SetPosition({0.f, bottom + PaddleHeight, 0.f});
  if (DeadZone != nullptr) DeadZone->SetPosition({0.f, lost, 0.f});
}

}  // namespace vellomar
