#pragma once

#include "framework/core/log.h"
#include "platform/render/renderer.h"

namespace vellomar {

// The headless renderer of runs that take no screenshot: it keeps the output size for
// the camera and the canvas, and draws nothing.
class NullRenderer final : public Renderer {
 public:
  NullRenderer(int width, int height) : _width(width), _height(height) {}

  int Width() const override { return _width; }
  int Height() const override { return _height; }
  bool Draws() const override { return false; }
  void BeginFrame(const Color&) override {}
  void DrawSprite(const Sprite&, Vec2, Vec2, float, const Color&) override {}
  void FillRect(Vec2, Vec2, const Color&) override {}
  void DrawLine(Vec2, Vec2, float, const Color&) override {}
  void DrawText(std::string_view, Vec2, float, const Color&, TextAlign) override {}
  Vec2 MeasureText(std::string_view, float) override { return {}; }
  void EndFrame() override {}
  bool SaveScreenshot(const std::filesystem::path&) override {
    Log::Error("No screenshot: this run draws nothing");
    return false;
  }

 private:
  int _width;
  int _height;
};

}  // namespace vellomar
