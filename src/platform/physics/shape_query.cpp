#include "platform/physics/shape_query.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vellomar {
namespace {

constexpr float kParallel = 1e-12f;

}  // namespace

bool SweepCircleCircle(Float2 start, Float2 displacement, float radius, Float2 centre, float otherRadius,
                       SweepHit& hit) {
  const float reach = radius + otherRadius;
  const Float2 m = start - centre;
  const float a = Dot(displacement, displacement);
  const float b = Dot(m, displacement);
  const float c = Dot(m, m) - reach * reach;
  // Starting inside is an overlap; moving away or standing still never touches.
  if (c <= 0.f || b >= 0.f || a < kParallel) return false;
  const float discriminant = b * b - a * c;
  if (discriminant < 0.f) return false;
  const float t = (-b - std::sqrt(discriminant)) / a;
  if (t > 1.f) return false;
  const Float2 touch = m + displacement * t;
  const float length = Length(touch);
  hit.time = std::max(t, 0.f);
  hit.normal = length > 0.f ? touch * (1.f / length) : Float2{0.f, 1.f};
  return true;
}

bool SlabInterval(Float2 start, Float2 displacement, const Aabb& box, float& enter, float& exit, int& axis) {
  const float p[2] = {start.x, start.y};
  const float d[2] = {displacement.x, displacement.y};
  const float lo[2] = {box.min.x, box.min.y};
  const float hi[2] = {box.max.x, box.max.y};
  enter = -std::numeric_limits<float>::infinity();
  exit = std::numeric_limits<float>::infinity();
  axis = -1;
  for (int a = 0; a < 2; ++a) {
    if (std::fabs(d[a]) < kParallel) {
      if (p[a] < lo[a] || p[a] > hi[a]) return false;
      continue;
    }
    const float inverse = 1.f / d[a];
    float t1 = (lo[a] - p[a]) * inverse;
    float t2 = (hi[a] - p[a]) * inverse;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      axis = a;
    }
    exit = std::min(exit, t2);
  }
  return enter <= exit;
}

bool SweepCircleBox(Float2 start, Float2 displacement, float radius, const Aabb& box, SweepHit& hit) {
  const Aabb grown{{box.min.x - radius, box.min.y - radius}, {box.max.x + radius, box.max.y + radius}};
  float enter, exit;
  int enterAxis;
  if (!SlabInterval(start, displacement, grown, enter, exit, enterAxis)) return false;
  if (enterAxis < 0 || exit < 0.f || enter > 1.f) return false;
  const bool startsInside = enter < 0.f;
  const Float2 at = startsInside ? start : start + displacement * enter;
  const bool outsideX = at.x < box.min.x || at.x > box.max.x;
  const bool outsideY = at.y < box.min.y || at.y > box.max.y;
  if (radius > 0.f && outsideX && outsideY) {
    // The grown box's corner square: the rounded corner is the circle about the box's corner.
    const Float2 corner{at.x < box.min.x ? box.min.x : box.max.x, at.y < box.min.y ? box.min.y : box.max.y};
    return SweepCircleCircle(start, displacement, radius, corner, 0.f, hit);
  }
  if (startsInside) return false;  // overlapping already
  hit.time = enter;
  hit.normal = enterAxis == 0 ? Float2{displacement.x > 0.f ? -1.f : 1.f, 0.f}
                              : Float2{0.f, displacement.y > 0.f ? -1.f : 1.f};
  return true;
}

bool CirclePenetration(Float2 centre, float radius, const Aabb& box, float slop, Penetration& out) {
  const Float2 closest{std::clamp(centre.x, box.min.x, box.max.x),
                       std::clamp(centre.y, box.min.y, box.max.y)};
  const Float2 away = centre - closest;
  const float distanceSquared = Dot(away, away);
  if (distanceSquared >= radius * radius) return false;
  if (distanceSquared > 0.f) {
    const float distance = std::sqrt(distanceSquared);
    out.depth = radius - distance;
    out.normal = away * (1.f / distance);
    return out.depth > slop;
  }
  // The centre is inside: leave through the nearest face.
  const float left = centre.x - box.min.x;
  const float right = box.max.x - centre.x;
  const float bottom = centre.y - box.min.y;
  const float top = box.max.y - centre.y;
  const float nearest = std::min({left, right, bottom, top});
  if (nearest == left) {
    out.normal = {-1.f, 0.f};
  } else if (nearest == right) {
    out.normal = {1.f, 0.f};
  } else if (nearest == bottom) {
    out.normal = {0.f, -1.f};
  } else {
    out.normal = {0.f, 1.f};
  }
  out.depth = nearest + radius;
  return true;
}

bool BoxPenetration(const Aabb& a, const Aabb& b, float slop, Penetration& out) {
  const float right = b.max.x - a.min.x;  // move a right by this to leave
  const float left = a.max.x - b.min.x;
  const float up = b.max.y - a.min.y;
  const float down = a.max.y - b.min.y;
  const float nearest = std::min({right, left, up, down});
  if (nearest <= slop) return false;
  if (nearest == right) {
    out.normal = {1.f, 0.f};
  } else if (nearest == left) {
    out.normal = {-1.f, 0.f};
  } else if (nearest == up) {
    out.normal = {0.f, 1.f};
  } else {
    out.normal = {0.f, -1.f};
  }
  out.depth = nearest;
  return true;
}

}  // namespace vellomar
