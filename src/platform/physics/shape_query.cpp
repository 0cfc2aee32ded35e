/*
 * Finds the shortest push that separates two overlapping shapes, as a unit normal and a depth
 * along it. Both tests compare the distances to the box's faces and take the smallest; a circle
 * centred outside the box uses its closest point instead.
 */
#include "platform/physics/shape_query.h"

#include <algorithm>
#include <cmath>

namespace vellomar {
bool CirclePenetration(Vec2 centre, float radius, const Aabb& box, float slop, Penetration& out) {
  const Vec2 closest{std::clamp(centre.x, box.min.x, box.max.x), std::clamp(centre.y, box.min.y, box.max.y)};
  const Vec2 away = centre - closest;
  const float distanceSquared = Dot(away, away);
  if (distanceSquared >= radius * radius) return false;
  if (distanceSquared > 0.f) {
    const float distance = std::sqrt(distanceSquared);
    out.depth = radius - distance;
    out.normal = away * (1.f / distance);
    // A touch within the slop returns false although out is already filled.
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
  // The centre must reach the face and then clear it by the radius: 0.5 below the top with radius
  // 0.5 gives depth 1.
  out.depth = nearest + radius;
  return true;
}

bool BoxPenetration(const Aabb& a, const Aabb& b, float slop, Penetration& out) {
  const float right = b.max.x - a.min.x;  // move a right by this to leave
  const float left = a.max.x - b.min.x;
  const float up = b.max.y - a.min.y;
  const float down = a.max.y - b.min.y;
  const float nearest = std::min({right, left, up, down});
  // Separated boxes have a negative distance here, so they fail this test too for any slop of 0 or
  // more.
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
