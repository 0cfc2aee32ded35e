#pragma once

namespace vellomar {

struct UtilRotation {
  // `rotation` in degrees reduced into [0, 360).
  static float GetPositiveRotation(float rotation);
};

}  // namespace vellomar
