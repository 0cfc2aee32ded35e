#include "platform/render/orthographic_projection.h"

#include <algorithm>

namespace vellomar {

float OrthographicProjection::PixelsPerUnit() const {
  return static_cast<float>(std::max(pixelHeight, 1)) / WorldHeight();
}

float OrthographicProjection::WorldWidth() const {
  return static_cast<float>(std::max(pixelWidth, 1)) / PixelsPerUnit();
}

Vec3 OrthographicProjection::ScreenToWorldPoint(const Vec3& screen) const {
  const float scale = 1.f / PixelsPerUnit();
  return Vec3{cameraPosition.x + (screen.x - static_cast<float>(pixelWidth) * 0.5f) * scale,
              cameraPosition.y + (screen.y - static_cast<float>(pixelHeight) * 0.5f) * scale,
              cameraPosition.z + screen.z};
}

Vec3 OrthographicProjection::WorldToScreenPoint(const Vec3& world) const {
  const float ppu = PixelsPerUnit();
  return Vec3{(world.x - cameraPosition.x) * ppu + static_cast<float>(pixelWidth) * 0.5f,
              (world.y - cameraPosition.y) * ppu + static_cast<float>(pixelHeight) * 0.5f,
              world.z - cameraPosition.z};
}

Vec2 OrthographicProjection::WorldToPixel(const Vec2& world) const {
  const Vec3 screen = WorldToScreenPoint(Vec3{world.x, world.y, 0.f});
  return Vec2{screen.x, static_cast<float>(pixelHeight) - screen.y};
}

}  // namespace vellomar
