/*
 * Records a frame's drawing calls and passes them to the target only when the frame differs from
 * the last one shown. BeginFrame empties the recording, the drawing methods append commands, and
 * EndFrame compares the result with _onScreen, then either skips it or sends it through Replay.
 * The atlas version and the target's size are stored in the recording before the comparison.
 */
#include "platform/app/repeat_frame_filter.h"

#include <utility>

#include "platform/render/sprite_atlas.h"

namespace vellomar {

void RepeatFrameFilter::BeginFrame(const Color& clear) {
  _recording.clear = clear;
  _recording.commands.clear();
  _recording.text.clear();
}

// An invalid sprite leaves no command, so it can't make two frames differ. Only the id and the
// rectangle are kept, and Replay rebuilds the sprite from them; another field would have to be
// added in both places.
void RepeatFrameFilter::DrawSprite(const Sprite& sprite, Vec2 center, Vec2 size, float rotationDegrees,
                                   const Color& tint) {
  if (!sprite.valid()) return;
  Command command;
  command.kind = Kind::Sprite;
  command.sprite = {sprite.id, sprite.x, sprite.y, sprite.width, sprite.height};
  command.a = center;
  command.b = size;
  command.value = rotationDegrees;
  command.color = tint;
  _recording.commands.push_back(command);
}

void RepeatFrameFilter::FillRect(Vec2 topLeft, Vec2 size, const Color& color) {
  Command command;
  command.kind = Kind::Rect;
  command.a = topLeft;
  command.b = size;
  command.color = color;
  _recording.commands.push_back(command);
}

void RepeatFrameFilter::DrawLine(Vec2 from, Vec2 to, float width, const Color& color) {
  Command command;
  command.kind = Kind::Line;
  command.a = from;
  command.b = to;
  command.value = width;
  command.color = color;
  _recording.commands.push_back(command);
}

void RepeatFrameFilter::DrawText(std::string_view text, Vec2 position, float pixelSize, const Color& color,
                                 TextAlign align) {
  Command command;
  command.kind = Kind::Text;
  command.align = align;
  command.a = position;
  command.value = pixelSize;
  command.color = color;
  // Taken before the append, so it marks where this text begins: "ab" then "cde" gives start 0,
  // length 2 and start 2, length 3. Offsets stay right when the buffer grows and moves, which
  // pointers would not.
  command.textStart = static_cast<uint32_t>(_recording.text.size());
  command.textLength = static_cast<uint32_t>(text.size());
  _recording.text.append(text);
  _recording.commands.push_back(command);
}

void RepeatFrameFilter::EndFrame() {
  _recording.atlasVersion = _atlas.version();
  _recording.width = _target.Width();
  _recording.height = _target.Height();
  // _invalid forces a frame out even when it equals the last one.
  _presented = _invalid || !(_recording == _onScreen);
  if (!_presented) {
    ++_framesSkipped;
    return;
  }
  Replay(_recording);
  // The buffers trade places, so both keep their room for the next frames.
  std::swap(_recording, _onScreen);
  _invalid = false;
  ++_framesPresented;
}

// Invalidating makes the next frame reach the target under the new setting, even if its content is
// unchanged.
void RepeatFrameFilter::SetKeepLastFrame(bool keep) {
  _target.SetKeepLastFrame(keep);
  Invalidate();
}

// Commands go out in the order they were recorded, since later ones may cover earlier ones.
void RepeatFrameFilter::Replay(const Frame& frame) {
  _target.BeginFrame(frame.clear);
  for (const Command& command : frame.commands) {
    switch (command.kind) {
      case Kind::Sprite: {
        Sprite sprite;
        sprite.id = command.sprite.id;
        sprite.x = command.sprite.x;
        sprite.y = command.sprite.y;
        sprite.width = command.sprite.width;
        sprite.height = command.sprite.height;
        _target.DrawSprite(sprite, command.a, command.b, command.value, command.color);
        break;
      }
      case Kind::Rect:
        _target.FillRect(command.a, command.b, command.color);
        break;
      case Kind::Line:
        _target.DrawLine(command.a, command.b, command.value, command.color);
        break;
      case Kind::Text:
        _target.DrawText(std::string_view(frame.text).substr(command.textStart, command.textLength),
                         command.a, command.value, command.color, command.align);
        break;
    }
  }
  _target.EndFrame();
}

}  // namespace vellomar
