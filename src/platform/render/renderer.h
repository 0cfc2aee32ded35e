#pragma once

#include <chrono>
#include <filesystem>
#include <string_view>

#include "framework/core/vec.h"
#include "platform/render/color.h"
#include "platform/render/draw_profile.h"
#include "platform/render/sprite.h"

namespace vellomar {

enum class TextAlign { Left, Center, Right };

// Draws in output pixels: origin at the top-left, y down. Calls draw in the order made;
// sprites, rectangles and lines share one atlas texture and are batched together.
class Renderer {
 public:
  virtual ~Renderer() = default;

  // Size of the output in pixels.
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // False for the headless renderer without screenshots, which draws nothing at all.
  virtual bool Draws() const = 0;

  virtual void BeginFrame(const Color& clear) = 0;
  // A sprite of the renderer's atlas centred at `center`, `size` pixels, turned
  // counter-clockwise (as seen) by `rotationDegrees`, its pixels multiplied by `tint`.
  virtual void DrawSprite(const Sprite& sprite, Vec2 center, Vec2 size, float rotationDegrees,
                          const Color& tint) = 0;
  virtual void FillRect(Vec2 topLeft, Vec2 size, const Color& color) = 0;
  virtual void DrawLine(Vec2 from, Vec2 to, float width, const Color& color) = 0;
  // UTF-8 text, lines split at '\n'; `position` is the top of the first line, at its left
  // edge, centre or right edge by `align`. Skipped when no font was found.
  virtual void DrawText(std::string_view text, Vec2 position, float pixelSize, const Color& color,
                        TextAlign align) = 0;
  // Width and height in pixels that DrawText would cover; (0, 0) without a font.
  virtual Vec2 MeasureText(std::string_view text, float pixelSize) = 0;
  // Ends the frame: draws what is batched and shows it.
  virtual void EndFrame() = 0;

  // Writes the last finished frame as a PNG; false with a logged error when it can't.
  // A window keeps its frames for this only while SetKeepLastFrame(true) is on (reading a
  // frame back costs); the software target always has its last frame.
  virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
  virtual void SetKeepLastFrame(bool /*keep*/) {}

  // Stage timing, off (null) by default. While a profile is kept, each stage change draws what
  // is batched first, so every stage is timed with the drawing of its own quads; off, a mark
  // costs one test.
  void SetProfile(DrawProfile* profile);
  DrawProfile* profile() const { return _profile; }
  // The drawing from here on belongs to `stage`; the first mark of a frame opens it.
  void MarkStage(DrawStage stage) {
    if (_profile != nullptr && stage != _stage) SwitchStage(stage);
  }
  // Closes the frame's last stage and counts the frame (after EndFrame).
  void EndProfiledFrame();

 protected:
  // Draws into the output now what was asked for so far (a stage ends).
  virtual void DrawPending() {}

 private:
  void SwitchStage(DrawStage stage);

  DrawProfile* _profile = nullptr;
  DrawStage _stage = DrawStage::Count;  // Count: no frame open
  std::chrono::steady_clock::time_point _stageStart;
};

}  // namespace vellomar
