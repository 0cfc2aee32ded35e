#pragma once

namespace vellomar {

// A named region of the sprite atlas. A value: components copy it freely.
struct Sprite {
  int id = -1;  // index in its atlas; -1 is no sprite
  int x = 0;    // region in atlas pixels, top-left origin
  int y = 0;
  int width = 0;
  int height = 0;
  float pixelsPerUnit = 100.f;  // atlas pixels per world unit at scale 1

  bool valid() const { return id >= 0; }
  float WorldWidth() const { return static_cast<float>(width) / pixelsPerUnit; }
  float WorldHeight() const { return static_cast<float>(height) / pixelsPerUnit; }
};

}  // namespace vellomar
