#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/core/vec.h"

namespace vellomar {

// An axis-aligned box by its corners.
struct Aabb {
  Vec2 min;
  Vec2 max;
};

struct SweepHit {
  float time = 0.f;  // fraction of the displacement, in [0, 1]
  Vec2 normal;       // out of the obstacle
};

// A path start + t * displacement, t in [0, 1], with the reciprocals the slab test needs worked
// out once for all the boxes it is tested against (0 on an axis it does not move along).
struct Segment {
  Vec2 start;
  Vec2 displacement;
  Vec2 inverse;

  static Segment Of(Vec2 start, Vec2 displacement);
};

// Where the segment's line is inside the box (the slab test): false when it misses; `axis` is
// the axis it enters by (-1 when it does not move).
bool SlabInterval(const Segment& segment, const Aabb& box, float& enter, float& exit, int& axis);

// Earliest touch of a circle (centre `start`, radius `radius`) moving by `displacement` with a box:
// the path of the centre against the box grown by the radius with rounded corners (their Minkowski
// sum), so a corner hit gets the corner's normal. Only a circle moving towards the box touches it;
// a circle already overlapping the box is left to CirclePenetration. A radius of 0 casts a ray.
bool SweepCircleBox(const Segment& path, float radius, const Aabb& box, SweepHit& hit);
inline bool SweepCircleBox(Vec2 start, Vec2 displacement, float radius, const Aabb& box, SweepHit& hit) {
  return SweepCircleBox(Segment::Of(start, displacement), radius, box, hit);
}

// Earliest touch of a moving circle with a resting one (both radii summed), same rules.
bool SweepCircleCircle(Vec2 start, Vec2 displacement, float radius, Vec2 centre, float otherRadius,
                       SweepHit& hit);

struct Penetration {
  Vec2 normal;        // the shortest way out, away from the box
  float depth = 0.f;  // how far the circle must move along it to touch only
};

// Whether a circle overlaps a box by more than `slop`, and the shortest way out.
bool CirclePenetration(Vec2 centre, float radius, const Aabb& box, float slop, Penetration& out);

// Whether two boxes overlap by more than `slop`, and the shortest way for `a` out of `b`.
bool BoxPenetration(const Aabb& a, const Aabb& b, float slop, Penetration& out);

// All four tests at once, without a branch each: the step asks it of thousands of boxes whose
// answers a branch predictor cannot guess.
inline bool Overlap(const Aabb& a, const Aabb& b) {
  return (a.min.x <= b.max.x) & (b.min.x <= a.max.x) & (a.min.y <= b.max.y) & (b.min.y <= a.max.y);
}

// Defined here: the step runs them for every box near every moving circle.

inline constexpr float kParallelSweep = 1e-12f;

inline bool SweepCircleCircle(Vec2 start, Vec2 displacement, float radius, Vec2 centre, float otherRadius,
                              SweepHit& hit) {
  const float reach = radius + otherRadius;
  const Vec2 m = start - centre;
  const float a = Dot(displacement, displacement);
  const float b = Dot(m, displacement);
  const float c = Dot(m, m) - reach * reach;
  // Starting inside is an overlap; moving away or standing still never touches.
  if (c <= 0.f || b >= 0.f || a < kParallelSweep) return false;
  const float discriminant = b * b - a * c;
  if (discriminant < 0.f) return false;
  const float t = (-b - std::sqrt(discriminant)) / a;
  if (t > 1.f) return false;
  const Vec2 touch = m + displacement * t;
  const float length = touch.Length();
  hit.time = std::max(t, 0.f);
  hit.normal = length > 0.f ? touch * (1.f / length) : Vec2{0.f, 1.f};
  return true;
}

inline Segment Segment::Of(Vec2 start, Vec2 displacement) {
  auto reciprocal = [](float d) { return std::fabs(d) < kParallelSweep ? 0.f : 1.f / d; };
  return {start, displacement, {reciprocal(displacement.x), reciprocal(displacement.y)}};
}

inline bool SlabInterval(const Segment& segment, const Aabb& box, float& enter, float& exit, int& axis) {
  const float p[2] = {segment.start.x, segment.start.y};
  const float inverse[2] = {segment.inverse.x, segment.inverse.y};
  const float lo[2] = {box.min.x, box.min.y};
  const float hi[2] = {box.max.x, box.max.y};
  enter = -std::numeric_limits<float>::infinity();
  exit = std::numeric_limits<float>::infinity();
  axis = -1;
  for (int a = 0; a < 2; ++a) {
    if (inverse[a] == 0.f) {
      if (p[a] < lo[a] || p[a] > hi[a]) return false;
      continue;
    }
    // Ordered without a branch: which side is entered first is anybody's guess.
    const float ta = (lo[a] - p[a]) * inverse[a];
    const float tb = (hi[a] - p[a]) * inverse[a];
    const float t1 = std::min(ta, tb);
    const float t2 = std::max(tb, ta);
    if (t1 > enter) {
      enter = t1;
      axis = a;
    }
    exit = std::min(exit, t2);
  }
  return enter <= exit;
}

inline bool SweepCircleBox(const Segment& path, float radius, const Aabb& box, SweepHit& hit) {
  const Vec2 start = path.start;
  const Vec2 displacement = path.displacement;
  const Aabb grown{{box.min.x - radius, box.min.y - radius}, {box.max.x + radius, box.max.y + radius}};
  float enter, exit;
  int enterAxis;
  if (!SlabInterval(path, grown, enter, exit, enterAxis)) return false;
  if (enterAxis < 0 || exit < 0.f || enter > 1.f) return false;
  const bool startsInside = enter < 0.f;
  const Vec2 at = startsInside ? start : start + displacement * enter;
  const bool outsideX = at.x < box.min.x || at.x > box.max.x;
  const bool outsideY = at.y < box.min.y || at.y > box.max.y;
  if (radius > 0.f && outsideX && outsideY) {
    // The grown box's corner square: the rounded corner is the circle about the box's corner.
    const Vec2 corner{at.x < box.min.x ? box.min.x : box.max.x, at.y < box.min.y ? box.min.y : box.max.y};
    if (startsInside) return SweepCircleCircle(start, displacement, radius, corner, 0.f, hit);
    // Worked out from where the path enters the grown box, not from its start: a start far away
    // compared with the radius would lose the digits a small circle's corner test needs.
    const Vec2 m = at - corner;
    if (Dot(m, m) <= radius * radius) {
      // Entering on the rounded corner itself (rounding put the entry a hair inside it).
      if (Dot(m, displacement) >= 0.f) return false;
      const float length = m.Length();
      hit.time = enter;
      hit.normal = length > 0.f ? m * (1.f / length) : Vec2{0.f, 1.f};
      return true;
    }
    if (!SweepCircleCircle(at, displacement, radius, corner, 0.f, hit)) return false;
    hit.time += enter;
    return hit.time <= 1.f;
  }
  if (startsInside) return false;  // overlapping already
  hit.time = enter;
  hit.normal = enterAxis == 0 ? Vec2{displacement.x > 0.f ? -1.f : 1.f, 0.f}
                              : Vec2{0.f, displacement.y > 0.f ? -1.f : 1.f};
  return true;
}

}  // namespace vellomar
