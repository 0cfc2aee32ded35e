#pragma once

#include <algorithm>

#include "framework/core/vec.h"

namespace vellomar {

// The mapping of an orthographic camera looking down +z. Screen points are in pixels with
// the origin at the bottom-left and y up (as pointer positions and the safe area are
// given); the renderer's pixels have the origin at the top-left and y down.
struct OrthographicProjection {
  Vec3 cameraPosition{0.f, 0.f, -10.f};
  float orthographicSize = 10.f;  // half the visible world height
  int pixelWidth = 1;
  int pixelHeight = 1;

  float WorldHeight() const { return orthographicSize * 2.f; }
  float WorldWidth() const;
  float PixelsPerUnit() const { return static_cast<float>(std::max(pixelHeight, 1)) / WorldHeight(); }

  // z of the screen point is the distance in front of the camera.
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  // z of the result is the world point's distance in front of the camera.
  Vec3 WorldToScreenPoint(const Vec3& world) const {
    const float ppu = PixelsPerUnit();
    return Vec3{(world.x - cameraPosition.x) * ppu + static_cast<float>(pixelWidth) * 0.5f,
                (world.y - cameraPosition.y) * ppu + static_cast<float>(pixelHeight) * 0.5f,
                world.z - cameraPosition.z};
  }
  // Renderer pixels (top-left origin) of a world point; inline, as every sprite and particle drawn
  // asks for one.
  Vec2 WorldToPixel(const Vec2& world) const {
    const Vec3 screen = WorldToScreenPoint(Vec3{world.x, world.y, 0.f});
    return Vec2{screen.x, static_cast<float>(pixelHeight) - screen.y};
  }
};

}  // namespace vellomar
