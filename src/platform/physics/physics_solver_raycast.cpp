/*
 * Casts a ray as a sweep of radius zero along one vector, so every test yields a share of the same
 * path and the smallest share wins. Static boxes are met through the grid, moving boxes and
 * circles through their own lists. The grid is rebuilt first, so boxes changed since the last step
 * are met as they are now.
 */
#include <algorithm>
#include <cmath>

#include "platform/physics/physics_solver.h"

namespace vellomar {

bool PhysicsSolver::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                            RaycastHit& result) {
  const float directionLength = direction.Length();
  // The negated comparisons turn away NaN along with zero and negative values; an infinite
  // distance passes and gets a finite length below.
  if (!(directionLength > 0.f) || !std::isfinite(directionLength) || !(distance >= 0.f)) return false;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return false;
  const Vec2 unit = direction * (1.f / directionLength);
  RebuildGrid();

  float length = distance;
  if (!std::isfinite(length)) {
    // Far enough to leave everything there is.
    float reach = 0.f;
    auto extend = [&](Vec2 corner) { reach = std::max(reach, (corner - origin).Length()); };
    auto extendBox = [&](const Aabb& box) {
      extend(box.min);
      extend(box.max);
      extend({box.min.x, box.max.y});
      extend({box.max.x, box.min.y});
    };
    const float cell = _grid.CellSize();
    extendBox({_grid.Origin(), _grid.Origin() + Vec2{_grid.Width() * cell, _grid.Height() * cell}});
    for (const GridBox& item : _grid.Large()) extendBox(item.box);
    for (const uint32_t slot : _movingBoxes.Items()) extendBox(BoxOf(slot));
    float largest = 0.f;
    for (const uint32_t slot : _circles.Items()) {
      extend({_posX[slot], _posY[slot]});
      largest = std::max(largest, _radius[slot]);
    }
    // Circles were measured to their centres, hence the largest radius on top: a reach of 20 and a
    // radius of 3 give 24.
    length = reach + largest + 1.f;
  }
  if (length <= 0.f) return false;
  const Vec2 d = unit * length;

  float bestTime = 2.f;
  RaycastHit hit;
  SweepHit sweep;
  const Segment ray = Segment::Of(origin, d);
  auto consider = [&](const GridBox& item) {
    if ((layerMask & item.layerBit) == 0 || !SweepCircleBox(ray, 0.f, item.box, sweep)) return;
    if (sweep.time < bestTime) {
      bestTime = sweep.time;
      hit.body = IdOf(item.body);
      hit.normal = sweep.normal;
    }
  };
  _grid.ForEachAlong(origin, d, _grid.CellSize() * 1e-3f, consider, [&](float t) { return bestTime <= t; });
  for (const uint32_t slot : _movingBoxes.Items()) consider(ItemOf(slot, {_posX[slot], _posY[slot]}));
  for (const uint32_t slot : _circles.Items()) {
    if ((layerMask >> _layer[slot] & 1u) == 0) continue;
    if (!SweepCircleCircle(origin, d, 0.f, {_posX[slot], _posY[slot]}, _radius[slot], sweep)) continue;
    if (sweep.time < bestTime) {
      bestTime = sweep.time;
      hit.body = IdOf(slot);
      hit.normal = sweep.normal;
    }
  }
  // The best time starts at 2, so a ray that met nothing ends here and leaves the caller's result
  // untouched.
  if (bestTime > 1.f) return false;
  hit.distance = bestTime * length;
  hit.point = origin + unit * hit.distance;
  result = hit;
  return true;
}

}  // namespace vellomar
