#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/renderer.h"

namespace vellomar {

class SpriteAtlas;

// Stands in front of a window's renderer and hands a frame on only when it differs from the one
// on screen: the calls of a frame are recorded, and at its end compared with the last frame's.
// An idle menu then neither rasterises nor presents 60 times a second. Anything that may have
// spoiled the screen (the window exposed, resized, restored) calls Invalidate; a change of the
// atlas's pixels counts as a change. Recording allocates only while a frame is larger than any
// before.
class RepeatFrameFilter final : public Renderer {
 public:
  RepeatFrameFilter(Renderer& target, const SpriteAtlas& atlas) : _target(target), _atlas(atlas) {}

  int Width() const override { return _target.Width(); }
  int Height() const override { return _target.Height(); }
  bool Draws() const override { return _target.Draws(); }
  void BeginFrame(const Color& clear) override;
  void DrawSprite(const Sprite& sprite, Vec2 center, Vec2 size, float rotationDegrees,
                  const Color& tint) override;
  void FillRect(Vec2 topLeft, Vec2 size, const Color& color) override;
  void DrawLine(Vec2 from, Vec2 to, float width, const Color& color) override;
  void DrawText(std::string_view text, Vec2 position, float pixelSize, const Color& color,
                TextAlign align) override;
  Vec2 MeasureText(std::string_view text, float pixelSize) override {
    return _target.MeasureText(text, pixelSize);
  }
  void EndFrame() override;
  bool SaveScreenshot(const std::filesystem::path& file) override { return _target.SaveScreenshot(file); }
  void SetKeepLastFrame(bool keep) override;

  // The next frame is drawn whatever it holds.
  void Invalidate() { _invalid = true; }
  // Whether the last frame ended was handed on (false: the screen already showed it).
  bool presentedLastFrame() const { return _presented; }
  int64_t framesPresented() const { return _framesPresented; }
  int64_t framesSkipped() const { return _framesSkipped; }

 private:
  enum class Kind : uint8_t { Sprite, Rect, Line, Text };
  struct Region {
    int id = -1, x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Region&) const = default;
  };
  struct Command {
    Kind kind = Kind::Sprite;
    TextAlign align = TextAlign::Left;
    Region sprite{};  // a sliced image draws parts of one sprite: the region, not the id, counts
    Vec2 a{};
    Vec2 b{};
    float value = 0.f;  // rotation, line width or text size
    Color color{};
    uint32_t textStart = 0;
    uint32_t textLength = 0;
    bool operator==(const Command&) const = default;
  };
  struct Frame {
    Color clear{};
    int atlasVersion = -1;
    int width = 0;
    int height = 0;
    std::vector<Command> commands;
    std::string text;
    bool operator==(const Frame&) const = default;
  };
  void Replay(const Frame& frame);

  Renderer& _target;
  const SpriteAtlas& _atlas;
  Frame _recording;
  Frame _onScreen;
  bool _invalid = true;
  bool _presented = false;
  int64_t _framesPresented = 0;
  int64_t _framesSkipped = 0;
};

}  // namespace vellomar
