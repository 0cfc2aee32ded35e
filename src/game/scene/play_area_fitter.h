#pragma once

#include "platform/scene/component.h"

namespace vellomar {

// Keeps the play area on the safe area's edges as the camera sees them: the left, right and top
// walls just outside those edges (their inner faces on them), the paddle's row a fixed height above
// the bottom edge and the dead zone below it. Refits whenever the camera limits move (a resize, a
// rotation, a new notch), never otherwise; the first fit comes in the first frame, when the camera
// limits are first computed.
//
// Set by the composer: the three walls (objects with a BoxCollider2D of size 1 x 1, scaled here),
// the paddle's parent (kept at horizontal world position 0, unscaled, as the paddle's move needs)
// and the dead zone's object.
class PlayAreaFitter final : public Component {
 public:
  Transform* WallLeft = nullptr;
  Transform* WallRight = nullptr;
  Transform* WallTop = nullptr;
  Transform* PaddleRow = nullptr;
  Transform* DeadZone = nullptr;
  float WallThickness = 1.f;
  // Height of the paddle's centre above the safe area's bottom edge, world units.
  float PaddleHeight = 1.f;
  // How far below the safe area's bottom edge balls and power-ups are lost.
  float DeadZoneDepth = 0.3f;

  // Places everything for these safe-area edges in world units.
  void Fit(float left, float right, float top, float bottom);

  void LateUpdate() override;

 private:
  float _left = 0.f;
  float _right = 0.f;
  float _top = 0.f;
  float _bottom = 0.f;
  bool _fitted = false;
};

}  // namespace vellomar
