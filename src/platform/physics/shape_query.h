#pragma once

#include "platform/physics/float2.h"

namespace vellomar {

// An axis-aligned box by its corners.
struct Aabb {
  Float2 min;
  Float2 max;
};

struct SweepHit {
  float time = 0.f;  // fraction of the displacement, in [0, 1]
  Float2 normal;     // out of the obstacle
};

// Where the line start + t * displacement is inside the box (the slab test): false when it misses;
// `axis` is the axis it enters by (-1 when it does not move).
bool SlabInterval(Float2 start, Float2 displacement, const Aabb& box, float& enter, float& exit, int& axis);

// Earliest touch of a circle (centre `start`, radius `radius`) moving by `displacement` with a box:
// the path of the centre against the box grown by the radius with rounded corners (their Minkowski
// sum), so a corner hit gets the corner's normal. Only a circle moving towards the box touches it;
// a circle already overlapping the box is left to CirclePenetration. A radius of 0 casts a ray.
bool SweepCircleBox(Float2 start, Float2 displacement, float radius, const Aabb& box, SweepHit& hit);

// Earliest touch of a moving circle with a resting one (both radii summed), same rules.
bool SweepCircleCircle(Float2 start, Float2 displacement, float radius, Float2 centre, float otherRadius,
                       SweepHit& hit);

struct Penetration {
  Float2 normal;      // the shortest way out, away from the box
  float depth = 0.f;  // how far the circle must move along it to touch only
};

// Whether a circle overlaps a box by more than `slop`, and the shortest way out.
bool CirclePenetration(Float2 centre, float radius, const Aabb& box, float slop, Penetration& out);

// Whether two boxes overlap by more than `slop`, and the shortest way for `a` out of `b`.
bool BoxPenetration(const Aabb& a, const Aabb& b, float slop, Penetration& out);

inline bool Overlap(const Aabb& a, const Aabb& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

}  // namespace vellomar
