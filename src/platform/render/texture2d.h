#pragma once

#include <vector>

#include "platform/render/color.h"

namespace vellomar {

class Gradient;

// A texture kept in memory for sampling by materials (a level's gradient texture); it is
// never uploaded to the GPU, so a headless run needs no renderer for it.
class Texture2D {
 public:
  Texture2D(int width, int height, Color fill = Color::White());

  // A one-row texture of `samples` colours evaluated evenly from 0 to 1 along the gradient.
  static Texture2D FromGradient(const Gradient& gradient, int samples);

  int width() const { return _width; }
  int height() const { return _height; }

  // Out-of-range coordinates are clamped to the edge, as a clamped texture samples.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& color);
  // Bilinear sample at normalised coordinates (0, 0) bottom-left to (1, 1) top-right.
  Color GetPixelBilinear(float u, float v) const;

 private:
  int _width;
  int _height;
  std::vector<Color> _pixels;
};

}  // namespace vellomar
