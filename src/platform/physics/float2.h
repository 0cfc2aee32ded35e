#pragma once

#include <cmath>

namespace vellomar {

// The solver's own 2D vector: the core world stands alone, without the scene's math types.
struct Float2 {
  float x = 0.f;
  float y = 0.f;

  constexpr Float2 operator+(Float2 o) const { return {x + o.x, y + o.y}; }
  constexpr Float2 operator-(Float2 o) const { return {x - o.x, y - o.y}; }
  constexpr Float2 operator-() const { return {-x, -y}; }
  constexpr Float2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Float2& operator+=(Float2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr bool operator==(const Float2&) const = default;
};

constexpr float Dot(Float2 a, Float2 b) { return a.x * b.x + a.y * b.y; }
inline float Length(Float2 v) { return std::sqrt(Dot(v, v)); }

}  // namespace vellomar
