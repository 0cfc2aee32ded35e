/*
 * Two- and three-component float vectors as plain values, with arithmetic, lengths, products and
 * interpolation. The compound operators are built on the plain ones, so a change to the arithmetic
 * carries over to both. Lengths go through std::sqrt, so they and what depends on them are not
 * constexpr. A Vec2 becomes a Vec3 implicitly, while going back takes an explicit xy(), which
 * drops z.
 */
#pragma once

#include <cmath>

namespace vellomar {

struct Vec2 {
  float x = 0.f;
  float y = 0.f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vec2 Zero() { return {0.f, 0.f}; }
  static constexpr Vec2 One() { return {1.f, 1.f}; }
  static constexpr Vec2 Up() { return {0.f, 1.f}; }
  static constexpr Vec2 Right() { return {1.f, 0.f}; }

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // A zero s is not caught here; a caller that may have one tests first, as Normalized does.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  constexpr Vec2& operator*=(float s) { return *this = *this * s; }
  constexpr Vec2& operator/=(float s) { return *this = *this / s; }
  // Compares exactly, without a tolerance, so results of different calculations may differ in the
  // last bit.
  constexpr bool operator==(const Vec2&) const = default;

  // Enough for comparing lengths without the root: (3, 4) gives 25 where Length gives 5.
  constexpr float SqrLength() const { return x * x + y * y; }
  float Length() const { return std::sqrt(SqrLength()); }
  // Unit vector in the same direction; zero for a (near) zero vector.
  Vec2 Normalized() const {
    const float length = Length();
    // (3, 4) becomes (0.6, 0.8). A NaN length fails the comparison too and yields zero.
    return length > 1e-6f ? *this / length : Zero();
  }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  // z of the 3D cross product: positive when b turns counter-clockwise from a.
  static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  // t is not clamped: from (0, 0) to (10, 0), 0.5 gives (5, 0) and 1.5 runs past the end to (15,
  // 0).
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  // Component-wise product.
  static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0.f;
  float y = 0.f;
  float z = 0.f;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0.f) : x(x_), y(y_), z(z_) {}
  // Lets a Vec3 + Vec2 compile with z taken as 0; the reverse order does not, as Vec2's operators
  // take a Vec2.
  constexpr Vec3(Vec2 v, float z_ = 0.f) : x(v.x), y(v.y), z(z_) {}  // NOLINT: implicit, as 2D code expects

  static constexpr Vec3 Zero() { return {0.f, 0.f, 0.f}; }
  static constexpr Vec3 One() { return {1.f, 1.f, 1.f}; }

  constexpr Vec2 xy() const { return {x, y}; }

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  constexpr Vec3& operator*=(float s) { return *this = *this * s; }
  constexpr Vec3& operator/=(float s) { return *this = *this / s; }
  constexpr bool operator==(const Vec3&) const = default;

  constexpr float SqrLength() const { return x * x + y * y + z * z; }
  float Length() const { return std::sqrt(SqrLength()); }
  Vec3 Normalized() const {
    const float length = Length();
    return length > 1e-6f ? *this / length : Zero();
  }
  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    // Order matters, as swapping a and b negates the result: (1, 0, 0) with (0, 1, 0) gives (0, 0,
    // 1). For inputs with z 0 the result's z equals Vec2::Cross.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

constexpr float Dot(Vec2 a, Vec2 b) { return Vec2::Dot(a, b); }
// Also chosen when one argument is a Vec2, which then counts with z 0.
constexpr float Dot(Vec3 a, Vec3 b) { return Vec3::Dot(a, b); }

}  // namespace vellomar
