#pragma once

#include "platform/render/color.h"
#include "platform/render/orthographic_projection.h"
#include "platform/scene/component.h"

namespace vellomar {

// An orthographic camera looking down +z from its object's position (the game's sits at
// (0, 0, −10)). The visible world height is fixed; the width follows the screen's shape.
// Screen points are pixels from the bottom-left, y up.
class Camera final : public Cloneable<Camera> {
 public:
  static constexpr int kDefaultPixelWidth = 1080;
  static constexpr int kDefaultPixelHeight = 1920;

  float orthographicSize = 10.f;  // half the visible world height
  Color backgroundColor{0.05f, 0.06f, 0.1f, 1.f};

  void OnEnable() override;
  void OnDisable() override;

  Vec3 ScreenToWorldPoint(const Vec3& screen) const { return projection().ScreenToWorldPoint(screen); }
  Vec3 WorldToScreenPoint(const Vec3& world) const { return projection().WorldToScreenPoint(world); }

  // The size of the screen it draws to, kept up to date by the render system.
  int pixelWidth() const { return _pixelWidth; }
  int pixelHeight() const { return _pixelHeight; }
  void SetPixelSize(int width, int height);

  OrthographicProjection projection() const;

 private:
  int _pixelWidth = kDefaultPixelWidth;
  int _pixelHeight = kDefaultPixelHeight;
};

}  // namespace vellomar
