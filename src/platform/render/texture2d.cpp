/*
 * Colours lie row by row in one vector, and bilinear sampling blends four of them read through
 * GetPixel. Reads outside clamp to the nearest edge texel, while writes outside are dropped.
 */
#include "platform/render/texture2d.h"

#include <algorithm>
#include <cmath>

#include "platform/render/gradient.h"

namespace vellomar {

// Sizes below 1 become 1, so GetPixel's clamps always have a texel to land on.
Texture2D::Texture2D(int width, int height, Color fill)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height), fill) {}

Texture2D Texture2D::FromGradient(const Gradient& gradient, int samples) {
  Texture2D texture(samples, 1);
  const int count = texture.width();
  for (int i = 0; i < count; ++i) {
    // A single texel takes t = 0, which avoids dividing 0 by 0.
    const float t = count == 1 ? 0.f : static_cast<float>(i) / static_cast<float>(count - 1);
    texture.SetPixel(i, 0, gradient.Evaluate(t));
  }
  return texture;
}

Color Texture2D::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, _width - 1);
  y = std::clamp(y, 0, _height - 1);
  return _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)] = color;
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  // Texel centres sit at (i + 0.5) / width.
  const float fx = std::clamp(u, 0.f, 1.f) * static_cast<float>(_width) - 0.5f;
  const float fy = std::clamp(v, 0.f, 1.f) * static_cast<float>(_height) - 0.5f;
  // Floor rather than a cast, which would round -0.5 up to 0: at u = 0, x0 is -1 and tx 0.5, and
  // both columns clamp to texel 0.
  const int x0 = static_cast<int>(std::floor(fx));
  const int y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0);
  const float ty = fy - static_cast<float>(y0);
  const Color bottom = Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
  const Color top = Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
  return Lerp(bottom, top, ty);
}

}  // namespace vellomar
