#pragma once

namespace vellomar {

// The edges of a sprite, in its pixels, that a sliced image keeps unstretched (its corners keep
// their size, its edges stretch one way, its middle both ways).
struct SpriteBorder {
  int left = 0;
  int bottom = 0;
  int right = 0;
  int top = 0;

  bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

// A named region of the sprite atlas. A value: components copy it freely.
struct Sprite {
  int id = -1;  // index in its atlas; -1 is no sprite
  int x = 0;    // region in atlas pixels, top-left origin
  int y = 0;
  int width = 0;
  int height = 0;
  float pixelsPerUnit = 100.f;  // atlas pixels per world unit at scale 1
  SpriteBorder border{};        // for sliced drawing; none by default

  bool valid() const { return id >= 0; }
  float WorldWidth() const { return static_cast<float>(width) / pixelsPerUnit; }
  float WorldHeight() const { return static_cast<float>(height) / pixelsPerUnit; }
};

}  // namespace vellomar
