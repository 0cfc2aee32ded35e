#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/software_renderer.h"
#include "platform/render/sprite_atlas.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace vellomar {

// The shapes screens are drawn in: a tall phone and a tablet.
struct ScreenSize {
  int width;
  int height;
};

inline std::string ScreenSizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// A canvas drawn as a phone shows it, into a software target of `size`. With
// VELLOMAR_SCREENSHOT_DIR set, each drawing is also written there as a PNG.
class ScreenDrawing {
 public:
  ScreenDrawing(const SpriteAtlas& atlas, Camera& camera, Canvas& canvas, ScreenSize size)
      : _renderer(atlas, size.width, size.height), _camera(camera), _canvas(canvas), _size(size) {
    Screen::SetSize(size.width, size.height);
    _camera.SetPixelSize(size.width, size.height);  // as the render system does for its target
  }

  void Draw(const std::string& name) {
    _renderer.BeginFrame({0.07f, 0.09f, 0.2f, 1.f});
    _canvas.Draw(_renderer, _camera.projection());
    _renderer.EndFrame();
    if (const char* folder = std::getenv("VELLOMAR_SCREENSHOT_DIR")) {
      const std::string size = std::to_string(_size.width) + "x" + std::to_string(_size.height);
      EXPECT_TRUE(_renderer.SaveScreenshot(std::filesystem::path(folder) / (name + "_" + size + ".png")));
    }
  }

  // The pixel near the left edge of an object's rectangle, half-way up: clear of its label.
  Rgba8 PixelOf(GameObject& object) const {
    const auto corners = static_cast<RectTransform&>(object.transform()).GetWorldCorners();
    const Vec2 point{corners[0].x + (corners[2].x - corners[0].x) * 0.1f,
                     (corners[0].y + corners[2].y) * 0.5f};
    const Vec2 screen = _canvas.WorldToScreen(point);
    // Renderer rows run downwards; screen points upwards.
    return _renderer.PixelAt(static_cast<int>(screen.x), _size.height - 1 - static_cast<int>(screen.y));
  }

 private:
  SoftwareRenderer _renderer;
  Camera& _camera;
  Canvas& _canvas;
  ScreenSize _size;
};

}  // namespace vellomar
