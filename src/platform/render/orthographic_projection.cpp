/*
 * Converts screen pixels to world units with one scale for both axes, taken from the height, so a
 * wider output shows more world instead of stretching it.
 */
#include "platform/render/orthographic_projection.h"

#include <algorithm>

namespace vellomar {

float OrthographicProjection::WorldWidth() const {
  return static_cast<float>(std::max(pixelWidth, 1)) / PixelsPerUnit();
}

Vec3 OrthographicProjection::ScreenToWorldPoint(const Vec3& screen) const {
  const float scale = 1.f / PixelsPerUnit();
  // Measured from the screen's centre: at 40 pixels per unit, 400 pixels right of it is 10 units.
  return Vec3{cameraPosition.x + (screen.x - static_cast<float>(pixelWidth) * 0.5f) * scale,
              cameraPosition.y + (screen.y - static_cast<float>(pixelHeight) * 0.5f) * scale,
              cameraPosition.z + screen.z};
}

}  // namespace vellomar
