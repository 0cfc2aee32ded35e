#include "platform/physics/physics_solver.h"

#include <algorithm>
#include <cmath>

#include "framework/core/check.h"

namespace vellomar {
namespace {

// Gap a circle keeps from what it touched, as a share of its radius: the next sweep then never
// starts inside the surface it left.
constexpr float kSkinShare = 1e-3f;
constexpr float kMinSkin = 1e-6f;
// Rounds of the start-overlap pass against static boxes: a circle pushed out of one box into
// another (a corner of two walls) leaves that one too.
constexpr int kPushRounds = 3;
// The share of its path a circle that just met a box near its start looks along first.
constexpr float kProbeShare = 0.04f;

float SkinOf(float radius) { return std::max(radius * kSkinShare, kMinSkin); }

Aabb Around(Vec2 centre, Vec2 half) { return {centre - half, centre + half}; }

uint64_t PairKey(uint32_t a, uint32_t b) { return a < b ? (uint64_t{a} << 32 | b) : (uint64_t{b} << 32 | a); }

// How much the relative velocity of two bodies changes along the normal as they bounce with this
// restitution; nothing when they already part. Every contact bounces by it.
float BounceImpulse(Vec2 relative, Vec2 normal, float restitution) {
  const float approach = Dot(relative, normal);
  return approach < 0.f ? -(1.f + restitution) * approach : 0.f;
}

template <class... Columns>
void GrowColumns(Columns&... columns) {
  (columns.emplace_back(), ...);
}

}  // namespace

// A body meets a few others in a step at most, so lists with room for that many contacts per body
// never grow during play: they grow (doubling) only when bodies are made, as pools fill.
void PhysicsSolver::ReserveContactLists(size_t bodies) {
  constexpr size_t kContactsPerBody = 4;
  const size_t room = bodies * kContactsPerBody;
  if (_contacts.capacity() >= room) return;
  const size_t grown = std::max(room, 2 * _contacts.capacity());
  _contacts.reserve(grown);
  _triggerNow.reserve(grown);
  _triggerBefore.reserve(grown);
  _sweepTriggers.reserve(grown);
}

BodyId PhysicsSolver::CreateBody(const BodyDef& def) {
  uint32_t slot;
  if (!_free.empty()) {
    slot = _free.back();
    _free.pop_back();
  } else {
    slot = static_cast<uint32_t>(_alive.size());
    GrowColumns(_generation, _epoch, _movedStamp, _settledEpoch, _alive, _enabled, _trigger, _kind, _shape,
                _layer, _posX, _posY, _velX, _velY, _startX, _startY, _gravityScale, _radius, _halfX, _halfY,
                _bounciness);
    ReserveContactLists(_alive.size());
  }
  VM_ASSERT(LayerMatrix::Valid(def.layer));
  _alive[slot] = true;
  _enabled[slot] = def.enabled;
  _trigger[slot] = def.trigger;
  _kind[slot] = def.kind;
  _shape[slot] = def.shape;
  _layer[slot] = LayerMatrix::Valid(def.layer) ? def.layer : 0;
  _posX[slot] = _startX[slot] = def.position.x;
  _posY[slot] = _startY[slot] = def.position.y;
  _velX[slot] = def.velocity.x;
  _velY[slot] = def.velocity.y;
  _gravityScale[slot] = def.gravityScale;
  _radius[slot] = std::max(def.radius, 0.f);
  _halfX[slot] = std::max(def.halfSize.x, 0.f);
  _halfY[slot] = std::max(def.halfSize.y, 0.f);
  _bounciness[slot] = def.bounciness;
  ++_epoch[slot];
  _settledEpoch[slot] = 0;
  Refresh(slot);
  return IdOf(slot);
}

void PhysicsSolver::DestroyBody(BodyId id) {
  VM_FAIL_COND(!IsValid(id));
  const uint32_t slot = id.index;
  Detach(slot);
  _alive[slot] = false;
  _enabled[slot] = false;
  ++_generation[slot];
  _free.push_back(slot);
}

GridBox PhysicsSolver::ItemOf(uint32_t slot, Vec2 centre) const {
  return {Around(centre, {_halfX[slot], _halfY[slot]}), slot, 1u << _layer[slot], _bounciness[slot],
          _trigger[slot] != 0};
}

Aabb PhysicsSolver::BoxOf(uint32_t slot) const {
  return Around({_posX[slot], _posY[slot]}, {_halfX[slot], _halfY[slot]});
}

Vec2 PhysicsSolver::MovingCentre(uint32_t slot, float share) const {
  const Vec2 start{_startX[slot], _startY[slot]};
  return start + (Vec2{_posX[slot], _posY[slot]} - start) * share;
}

Vec2 PhysicsSolver::BoxVelocity(uint32_t slot) const {
  if (!_movingBoxes.Contains(slot) || !(_dt > 0.f)) return {};
  return Vec2{_posX[slot] - _startX[slot], _posY[slot] - _startY[slot]} * (1.f / _dt);
}

void PhysicsSolver::Detach(uint32_t slot) {
  if (_staticBoxes.Contains(slot) && !_gridDirty) _grid.Remove(slot);
  if (_circles.Contains(slot)) {
    --_circlesOnLayer[_layer[slot]];
    _circleLayersKnown = false;
  }
  _dynamicCircles.Erase(slot);
  _dynamicBoxes.Erase(slot);
  _freeMovers.Erase(slot);
  _staticBoxes.Erase(slot);
  _movingBoxes.Erase(slot);
  _circles.Erase(slot);
}

void PhysicsSolver::Refresh(uint32_t slot) {
  const bool wasMoving = _movingBoxes.Contains(slot);
  Detach(slot);
  _settledEpoch[slot] = 0;
  if (!_alive[slot] || !_enabled[slot]) return;
  const BodyKind kind = _kind[slot];
  const ShapeKind shape = _shape[slot];
  if (shape == ShapeKind::Box) {
    if (kind == BodyKind::Static) {
      _staticBoxes.Insert(slot);
      PlaceInGrid(slot);
    } else {
      // A box that begins to move starts from where it is.
      if (!wasMoving) {
        _startX[slot] = _posX[slot];
        _startY[slot] = _posY[slot];
      }
      _movingBoxes.Insert(slot);
    }
    NoteBoxArea(slot);
  } else if (shape == ShapeKind::Circle) {
    _circles.Insert(slot);
    ++_circlesOnLayer[_layer[slot]];
    _circleLayersKnown = false;
  }
  if (kind == BodyKind::Dynamic && shape == ShapeKind::Circle) {
    _dynamicCircles.Insert(slot);
  } else if (kind == BodyKind::Dynamic && shape == ShapeKind::Box) {
    _dynamicBoxes.Insert(slot);
  } else if (kind != BodyKind::Static) {
    _freeMovers.Insert(slot);
  }
}

void PhysicsSolver::PlaceInGrid(uint32_t slot) {
  if (_gridDirty) return;
  if (_grid.AddedCount() >= BoxGrid::kMaxAdded) {
    _gridDirty = true;
    return;
  }
  _grid.Add(ItemOf(slot, {_posX[slot], _posY[slot]}));
}

void PhysicsSolver::RefreshGridEntry(uint32_t slot) {
  if (!_staticBoxes.Contains(slot) || _gridDirty) return;
  _grid.Remove(slot);
  PlaceInGrid(slot);
}

void PhysicsSolver::NoteBoxArea(uint32_t slot) {
  if (!_staticBoxes.Contains(slot) && !_movingBoxes.Contains(slot)) return;
  const Aabb box = BoxOf(slot);
  _boxesChanged = true;
  _changedArea.min = {std::min(_changedArea.min.x, box.min.x), std::min(_changedArea.min.y, box.min.y)};
  _changedArea.max = {std::max(_changedArea.max.x, box.max.x), std::max(_changedArea.max.y, box.max.y)};
}

void PhysicsSolver::Changed(uint32_t slot) {
  // What it touches may have changed: a circle checks its start again.
  _settledEpoch[slot] = 0;
  NoteBoxArea(slot);
  RefreshGridEntry(slot);
}

void PhysicsSolver::SetEnabled(BodyId id, bool enabled) {
  VM_FAIL_COND(!IsValid(id));
  const uint32_t slot = id.index;
  if ((_enabled[slot] != 0) == enabled) return;
  _enabled[slot] = enabled;
  // A body that comes back begins new trigger touches.
  if (enabled) ++_epoch[slot];
  Refresh(slot);
}

void PhysicsSolver::SetKind(BodyId id, BodyKind kind) {
  VM_FAIL_COND(!IsValid(id));
  const uint32_t slot = id.index;
  if (_kind[slot] == kind) return;
  _kind[slot] = kind;
  Refresh(slot);
}

void PhysicsSolver::SetPosition(BodyId id, Vec2 position) {
  VM_FAIL_COND(!IsValid(id));
  const uint32_t slot = id.index;
  if (_posX[slot] == position.x && _posY[slot] == position.y) return;
  VM_FAIL_COND_MSG(!std::isfinite(position.x) || !std::isfinite(position.y),
                   "Physics: a body was placed at NaN or infinity; it stays where it was");
  // A moving box is swept from where it ended the last step, so only a static one is news.
  if (_staticBoxes.Contains(slot)) NoteBoxArea(slot);
  _posX[slot] = position.x;
  _posY[slot] = position.y;
  if (_staticBoxes.Contains(slot)) {
    Changed(slot);
  } else {
    _settledEpoch[slot] = 0;
  }
}

void PhysicsSolver::SetVelocity(BodyId id, Vec2 velocity) {
  VM_FAIL_COND(!IsValid(id));
  _velX[id.index] = velocity.x;
  _velY[id.index] = velocity.y;
}

void PhysicsSolver::SetCircle(BodyId id, float radius) {
  VM_FAIL_COND(!IsValid(id));
  const uint32_t slot = id.index;
  VM_ASSERT(radius >= 0.f);
  _radius[slot] = std::max(radius, 0.f);
  _settledEpoch[slot] = 0;
  if (_shape[slot] != ShapeKind::Circle) {
    _shape[slot] = ShapeKind::Circle;
    Refresh(slot);
  }
}

void PhysicsSolver::SetBox(BodyId id, Vec2 halfSize) {
  VM_FAIL_COND(!IsValid(id));
  const uint32_t slot = id.index;
  VM_ASSERT(halfSize.x >= 0.f && halfSize.y >= 0.f);
  const float hx = std::max(halfSize.x, 0.f);
  const float hy = std::max(halfSize.y, 0.f);
  if (_shape[slot] == ShapeKind::Box && _halfX[slot] == hx && _halfY[slot] == hy) return;
  NoteBoxArea(slot);
  _halfX[slot] = hx;
  _halfY[slot] = hy;
  _shape[slot] = ShapeKind::Box;
  Refresh(slot);
}

void PhysicsSolver::SetNoShape(BodyId id) {
  VM_FAIL_COND(!IsValid(id));
  const uint32_t slot = id.index;
  if (_shape[slot] == ShapeKind::None) return;
  _shape[slot] = ShapeKind::None;
  Refresh(slot);
}

void PhysicsSolver::SetTrigger(BodyId id, bool trigger) {
  VM_FAIL_COND(!IsValid(id));
  const uint32_t slot = id.index;
  if ((_trigger[slot] != 0) == trigger) return;
  _trigger[slot] = trigger;
  Changed(slot);
}

void PhysicsSolver::SetLayer(BodyId id, int layer) {
  VM_FAIL_COND(!IsValid(id));
  VM_FAIL_COND(!LayerMatrix::Valid(layer));
  const uint32_t slot = id.index;
  if (_layer[slot] == layer) return;
  const bool counted = _circles.Contains(slot);
  if (counted) --_circlesOnLayer[_layer[slot]];
  _layer[slot] = layer;
  if (counted) ++_circlesOnLayer[layer];
  _circleLayersKnown = false;
  Changed(slot);
}

void PhysicsSolver::SetBounciness(BodyId id, float bounciness) {
  VM_FAIL_COND(!IsValid(id));
  const uint32_t slot = id.index;
  if (_bounciness[slot] == bounciness) return;
  _bounciness[slot] = bounciness;
  Changed(slot);
}

void PhysicsSolver::RebuildGrid() {
  if (!_gridDirty) return;
  _gridInput.clear();
  for (const uint32_t slot : _staticBoxes.Items())
    _gridInput.push_back(ItemOf(slot, {_posX[slot], _posY[slot]}));
  _grid.Build(_gridInput);
  _gridDirty = false;
}

void PhysicsSolver::Step(float dt) {
  ++_stepStamp;
  _contacts.clear();
  _movedCount = 0;
  if (_moved.size() < _alive.size()) _moved.resize(_alive.size());
  _triggerNow.clear();
  if (!(dt > 0.f)) return;
  _dt = dt;

  for (const uint32_t slot : _freeMovers.Items()) MoveFreely(slot, dt);
  for (const uint32_t slot : _dynamicBoxes.Items()) MoveFreely(slot, dt);
  RebuildGrid();
  for (const uint32_t slot : _dynamicBoxes.Items()) StepDynamicBox(slot);
  _boxesMoved = false;
  _movingAreas.clear();
  _movingBounds = kNoArea;
  for (const uint32_t slot : _movingBoxes.Items()) {
    if (_posX[slot] != _startX[slot] || _posY[slot] != _startY[slot]) _boxesMoved = true;
    const Aabb from = ItemOf(slot, {_startX[slot], _startY[slot]}).box;
    const Aabb to = BoxOf(slot);
    const Aabb swept{{std::min(from.min.x, to.min.x), std::min(from.min.y, to.min.y)},
                     {std::max(from.max.x, to.max.x), std::max(from.max.y, to.max.y)}};
    _movingAreas.push_back(swept);
    _movingBounds = {
        {std::min(_movingBounds.min.x, swept.min.x), std::min(_movingBounds.min.y, swept.min.y)},
        {std::max(_movingBounds.max.x, swept.max.x), std::max(_movingBounds.max.y, swept.max.y)}};
  }
  MoveClearCircles(dt);
  for (size_t i = 0; i < _sweepLaterCount; ++i) SweepCircle(_sweepLater[i], dt);
  if (CircleLayersMeet()) CollideCircles();
  FinishTriggers();
  for (const uint32_t slot : _movingBoxes.Items()) {
    _startX[slot] = _posX[slot];
    _startY[slot] = _posY[slot];
  }
  _changedArea = kNoArea;
  _boxesChanged = false;
}

void PhysicsSolver::MoveFreely(uint32_t slot, float dt) {
  if (_kind[slot] == BodyKind::Dynamic) {
    _velX[slot] += _gravity.x * _gravityScale[slot] * dt;
    _velY[slot] += _gravity.y * _gravityScale[slot] * dt;
  }
  if (_velX[slot] == 0.f && _velY[slot] == 0.f) return;
  if (!std::isfinite(_velX[slot] * dt) || !std::isfinite(_velY[slot] * dt)) return;
  _posX[slot] += _velX[slot] * dt;
  _posY[slot] += _velY[slot] * dt;
  _settledEpoch[slot] = 0;
  MarkMoved(slot);
}

void PhysicsSolver::NoteTrigger(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  _triggerNow.push_back({PairKey(a, b), IdOf(a), IdOf(b), _epoch[a], _epoch[b]});
}

bool PhysicsSolver::Touched(size_t firstContact, uint32_t other) const {
  for (size_t i = firstContact; i < _contacts.size(); ++i) {
    if (_contacts[i].b.index == other) return true;
  }
  return false;
}

void PhysicsSolver::StepDynamicBox(uint32_t slot) {
  const Vec2 half{_halfX[slot], _halfY[slot]};
  Vec2 centre{_posX[slot], _posY[slot]};
  Vec2 velocity{_velX[slot], _velY[slot]};
  const uint32_t mask = _layers.Mask(_layer[slot]);
  const size_t firstContact = _contacts.size();
  const float slop = std::max(std::min(half.x, half.y) * kSkinShare, kMinSkin);
  auto visit = [&](const GridBox& item) {
    if (item.body == slot || (mask & item.layerBit) == 0) return;
    Penetration out;
    if (!BoxPenetration(Around(centre, half), item.box, 0.f, out)) return;
    if (item.trigger || _trigger[slot]) {
      NoteTrigger(slot, item.body);
      return;
    }
    if (out.depth <= slop) return;
    const bool otherDynamic = _kind[item.body] == BodyKind::Dynamic;
    // Two falling boxes meet once: the lower slot settles the pair.
    if (otherDynamic && item.body < slot) return;
    const Vec2 otherVelocity =
        otherDynamic ? Vec2{_velX[item.body], _velY[item.body]} : BoxVelocity(item.body);
    const Vec2 relative = velocity - otherVelocity;
    const float impulse = BounceImpulse(relative, out.normal, std::max(_bounciness[slot], item.bounciness));
    if (otherDynamic) {
      centre += out.normal * (out.depth * 0.5f);
      _posX[item.body] -= out.normal.x * out.depth * 0.5f;
      _posY[item.body] -= out.normal.y * out.depth * 0.5f;
      MarkMoved(item.body);
      velocity += out.normal * (impulse * 0.5f);
      _velX[item.body] -= out.normal.x * impulse * 0.5f;
      _velY[item.body] -= out.normal.y * impulse * 0.5f;
    } else {
      centre += out.normal * out.depth;
      velocity += out.normal * impulse;
    }
    if (Touched(firstContact, item.body)) return;
    const Vec2 point{std::clamp(centre.x, item.box.min.x, item.box.max.x),
                     std::clamp(centre.y, item.box.min.y, item.box.max.y)};
    _contacts.push_back({IdOf(slot), IdOf(item.body), point, out.normal, relative, false});
  };
  _grid.ForEachNear(Around(centre, half + Vec2{slop, slop}), visit);
  for (const uint32_t other : _movingBoxes.Items()) visit(ItemOf(other, {_posX[other], _posY[other]}));
  if (centre.x != _posX[slot] || centre.y != _posY[slot]) MarkMoved(slot);
  _posX[slot] = centre.x;
  _posY[slot] = centre.y;
  _velX[slot] = velocity.x;
  _velY[slot] = velocity.y;
}

void PhysicsSolver::Bounce(uint32_t slot, uint32_t other, float otherBounciness, Vec2 normal, Vec2 point,
                           Vec2& velocity, size_t firstContact) {
  const Vec2 otherVelocity = BoxVelocity(other);
  const Vec2 relative = velocity - otherVelocity;
  const bool again = Touched(firstContact, other);
  const float restitution = std::max(_bounciness[slot], otherBounciness);
  if (!again) {
    velocity += normal * BounceImpulse(relative, normal, restitution);
    _contacts.push_back({IdOf(slot), IdOf(other), point, normal, relative, false});
  } else if (Dot(relative, normal) < 0.f) {
    // Caught between a moving box and another one, a circle touches the moving box again and
    // again in one step: it keeps ahead of the box, but gains its speed only once.
    const float along = Dot(velocity, normal);
    velocity += normal * (std::max(-restitution * along, Dot(otherVelocity, normal)) - along);
  }
}

bool PhysicsSolver::PushCircleOut(uint32_t slot, Vec2& p, Vec2& v, size_t firstContact) {
  const float r = _radius[slot];
  const float skin = SkinOf(r);
  const uint32_t mask = _layers.Mask(_layer[slot]);
  const bool selfTrigger = _trigger[slot];
  bool pushed = false;
  bool pushedNow = false;
  auto pushOut = [&](const GridBox& item) {
    if (item.body == slot || (mask & item.layerBit) == 0) return;
    Penetration out;
    if (!CirclePenetration(p, r, item.box, 0.f, out)) return;
    if (item.trigger || selfTrigger) {
      NoteTrigger(slot, item.body);
      return;
    }
    p += out.normal * (out.depth + skin);
    pushedNow = true;
    // A graze within the skin, moving away, is rounding from the last step: cleared silently.
    // Moving in, or deeper, it is a touch like any other.
    const bool graze = out.depth <= skin * 0.5f;
    if (!graze || Dot(v - BoxVelocity(item.body), out.normal) < 0.f) {
      Bounce(slot, item.body, item.bounciness, out.normal, p - out.normal * r, v, firstContact);
    }
  };
  // Moving boxes where they ended the last step first, static ones last: those win, so a circle
  // is never left inside a wall, whatever pushed it there.
  for (const uint32_t other : _movingBoxes.Items()) pushOut(ItemOf(other, {_startX[other], _startY[other]}));
  for (int round = 0; round < kPushRounds; ++round) {
    pushed = pushed || pushedNow;
    pushedNow = false;
    _grid.ForEachNear(Around(p, {r + skin, r + skin}), pushOut);
    if (!pushedNow) break;
  }
  pushed = pushed || pushedNow;
  return pushed;
}

void PhysicsSolver::EarliestHit(uint32_t slot, Vec2 p, Vec2 d, const Aabb& area, float elapsed,
                                float remaining, float probe, BoxHit& best) {
  const float r = _radius[slot];
  const uint32_t mask = _layers.Mask(_layer[slot]);
  const bool selfTrigger = _trigger[slot];
  const float reach = r + SkinOf(r);
  // Most paths meet nothing: the reciprocals of the path are worked out at the first box that
  // comes near it.
  bool haveSegment = false;
  Segment path;
  SweepHit hit;
  auto consider = [&](const GridBox& item, const Segment& along) {
    if (item.body == slot || (mask & item.layerBit) == 0) return;
    if (!SweepCircleBox(along, r, item.box, hit)) return;
    if (item.trigger || selfTrigger) {
      _sweepTriggers.push_back({hit.time, item.body});
      return;
    }
    if (hit.time < best.time) {
      best.time = hit.time;
      best.hit = hit;
      best.body = item.body;
      best.bounciness = item.bounciness;
      best.along = along.displacement;
    }
  };
  auto visit = [&](const GridBox& item) {
    if (!haveSegment) {
      path = Segment::Of(p, d);
      haveSegment = true;
    }
    consider(item, path);
  };
  // A moving box is met in its own frame: the circle's path less the box's motion over the rest of
  // the step, against the box where it is now.
  auto meetMoving = [&] {
    const std::span<const uint32_t> moving = _movingBoxes.Items();
    for (size_t i = 0; i < moving.size(); ++i) {
      // Only a box whose sweep over the step comes near the circle's path can meet it.
      if (!Overlap(area, _movingAreas[i])) continue;
      const uint32_t other = moving[i];
      const Vec2 motion = MovingCentre(other, 1.f) - MovingCentre(other, 0.f);
      consider(ItemOf(other, MovingCentre(other, elapsed)), Segment::Of(p, d - motion * remaining));
    }
  };
  // Only a box near the start of the path can be met before `probe` of it: the reach (radius and
  // skin) keeps any such box inside those bounds. Met there, nothing farther can come earlier, and
  // boxes come in the order the whole path's query gives them, so ties go the same way.
  if (probe < 1.f) {
    _grid.ForEachNear(BoxGrid::PathBounds(p, d * probe, reach), visit);
    if (best.time <= probe) {
      meetMoving();
      best.pathLength = best.along.Length();
      return;
    }
    best = BoxHit{};
    if (!_sweepTriggers.empty()) _sweepTriggers.clear();
  }
  _grid.ForEachAlong(p, d, area, reach, visit, [&](float t) { return best.time <= t; });
  meetMoving();
  best.pathLength = best.along.Length();
}

void PhysicsSolver::MoveClearCircles(float dt) {
  // Without a branch per circle: which circles come near a box changes from circle to circle, and
  // a mispredicted branch costs more than all of this. What a plain step does is what SweepCircle
  // would do with it; the others go to SweepCircle in their order, so contacts keep theirs.
  const std::span<const uint32_t> circles = _dynamicCircles.Items();
  if (_sweepLater.size() < circles.size()) _sweepLater.resize(circles.size());
  // Columns and counters held here: the loop's stores would otherwise make the compiler read
  // them again for every circle.
  float* const posX = _posX.data();
  float* const posY = _posY.data();
  float* const velX = _velX.data();
  float* const velY = _velY.data();
  const float* const radius = _radius.data();
  const float* const gravityScale = _gravityScale.data();
  const uint32_t* const settledEpoch = _settledEpoch.data();
  uint32_t* const movedStamp = _movedStamp.data();
  const uint32_t* const generation = _generation.data();
  BodyId* const movedList = _moved.data();
  uint32_t* const sweepLater = _sweepLater.data();
  const uint32_t settleEpoch = _settleEpoch;
  const uint32_t stepStamp = _stepStamp;
  const bool boxesChanged = _boxesChanged;
  const Aabb changedArea = _changedArea;
  const Aabb movingBounds = _movingBounds;
  size_t moved = _movedCount;
  size_t later = 0;
  for (const uint32_t slot : circles) {
    const float r = radius[slot];
    const float reach = r + SkinOf(r);
    const float scale = gravityScale[slot];
    const Vec2 p{posX[slot], posY[slot]};
    const Vec2 v{velX[slot] + _gravity.x * scale * dt, velY[slot] + _gravity.y * scale * dt};
    const Vec2 d = v * dt;
    const float lengthSquared = Dot(d, d);
    const Aabb area = BoxGrid::PathBounds(p, d, reach);
    // Every test worked out, then joined without a branch.
    const bool changedNear = Overlap(Around(p, {reach, reach}), changedArea);
    const bool finite = std::isfinite(lengthSquared);
    const bool boxNear = _grid.AnyNear(area);
    // Near all the moving boxes' bounds but none of them, SweepCircle finds that and moves it plainly.
    const bool movingNear = Overlap(area, movingBounds);
    const bool clear = (settledEpoch[slot] == settleEpoch) & !(boxesChanged & changedNear);
    const bool plain = clear & finite & (lengthSquared > 0.f) & !boxNear & !movingNear;
    const Vec2 end = p + d;
    const bool movedNow = plain & !(end == p);
    posX[slot] = plain ? end.x : p.x;
    posY[slot] = plain ? end.y : p.y;
    velX[slot] = plain ? v.x : velX[slot];
    velY[slot] = plain ? v.y : velY[slot];
    movedStamp[slot] = movedNow ? stepStamp : movedStamp[slot];
    movedList[moved] = {slot, generation[slot]};
    moved += movedNow ? 1 : 0;
    sweepLater[later] = slot;
    later += plain ? 0 : 1;
  }
  _movedCount = moved;
  _sweepLaterCount = later;
}

void PhysicsSolver::SweepCircle(uint32_t slot, float dt) {
  const float r = _radius[slot];
  const float skin = SkinOf(r);
  const float scale = _gravityScale[slot];
  Vec2 p{_posX[slot], _posY[slot]};
  Vec2 v{_velX[slot] + _gravity.x * scale * dt, _velY[slot] + _gravity.y * scale * dt};
  const Vec2 start = p;
  const size_t firstContact = _contacts.size();

  // Begun inside a box (it was put over the circle): out first. A circle that ended the last step
  // clear, and has not been moved since among unchanged boxes, is clear; moving boxes are swept.
  const size_t firstTrigger = _triggerNow.size();
  bool pushed = false;
  if (_settledEpoch[slot] != _settleEpoch ||
      (_boxesChanged && Overlap(Around(p, {r + skin, r + skin}), _changedArea))) {
    pushed = PushCircleOut(slot, p, v, firstContact);
  }

  float remaining = 1.f;
  // When of its path the last box was met (a push counts as one at its start): boxed in among
  // blocks, the next one is as near.
  float lastHit = pushed ? 0.f : 2.f;
  for (int sweep = 0; sweep < kMaxSweeps && remaining > 0.f; ++sweep) {
    const Vec2 d = v * (dt * remaining);
    const float lengthSquared = Dot(d, d);
    // A velocity of infinity or NaN (a fault elsewhere) must not carry the circle anywhere.
    // Standing still, it can still be met by a moving box.
    if (!std::isfinite(lengthSquared) || (!(lengthSquared > 0.f) && !_boxesMoved)) {
      remaining = 0.f;
      break;
    }
    // Most paths come near nothing at all: no box to look for.
    const Aabb area = BoxGrid::PathBounds(p, d, r + skin);
    if (!_grid.AnyNear(area) && !MovingNear(area)) {
      p += d;
      remaining = 0.f;
      break;
    }
    if (!_sweepTriggers.empty()) _sweepTriggers.clear();
    BoxHit best;
    EarliestHit(slot, p, d, area, 1.f - remaining, remaining, lastHit < kProbeShare ? kProbeShare : 1.f,
                best);
    for (const auto& [time, body] : _sweepTriggers) {
      if (time <= best.time) NoteTrigger(slot, body);
    }
    if (best.time > 1.f) {
      p += d;
      remaining = 0.f;
      break;
    }
    // Back off by the skin along the path the hit was found on, so the gap holds in that frame.
    const float backOff = best.pathLength > 0.f ? skin / best.pathLength : 0.f;
    p += d * std::max(0.f, best.time - backOff);
    Bounce(slot, best.body, best.bounciness, best.hit.normal, p - best.hit.normal * r, v, firstContact);
    remaining *= 1.f - best.time;
    lastHit = best.time;
  }

  _posX[slot] = p.x;
  _posY[slot] = p.y;
  _velX[slot] = v.x;
  _velY[slot] = v.y;
  if (!(p == start)) MarkMoved(slot);
  // Inside a trigger, pushed (perhaps into a neighbour) or stopped short, it must be looked at
  // again.
  const bool settled = !pushed && remaining == 0.f && _triggerNow.size() == firstTrigger;
  // A position that is not a number never counts as clear.
  _settledEpoch[slot] = settled && !std::isnan(p.x) && !std::isnan(p.y) ? _settleEpoch : 0;
}

bool PhysicsSolver::CircleLayersMeet() {
  if (_circleLayersKnown) return _circleLayersMeet;
  uint32_t present = 0;
  for (int layer = 0; layer < LayerMatrix::kLayers; ++layer) {
    if (_circlesOnLayer[layer] > 0) present |= 1u << layer;
  }
  _circleLayersMeet = false;
  for (int layer = 0; layer < LayerMatrix::kLayers; ++layer) {
    if ((present >> layer & 1u) && (_layers.Mask(layer) & present)) _circleLayersMeet = true;
  }
  _circleLayersKnown = true;
  return _circleLayersMeet;
}
void PhysicsSolver::CollideCircles() {
  // Sort and sweep along x; circles touch each other only where their layers ask for it.
  _circleOrder.clear();
  for (const uint32_t slot : _circles.Items()) _circleOrder.push_back({_posX[slot] - _radius[slot], slot});
  std::sort(_circleOrder.begin(), _circleOrder.end());
  for (size_t i = 0; i < _circleOrder.size(); ++i) {
    const uint32_t a = _circleOrder[i].second;
    for (size_t j = i + 1; j < _circleOrder.size(); ++j) {
      const uint32_t b = _circleOrder[j].second;
      if (_circleOrder[j].first > _posX[a] + _radius[a]) break;
      const bool dynamicA = _kind[a] == BodyKind::Dynamic;
      const bool dynamicB = _kind[b] == BodyKind::Dynamic;
      if ((!dynamicA && !dynamicB) || !_layers.Collide(_layer[a], _layer[b])) continue;
      const Vec2 away{_posX[a] - _posX[b], _posY[a] - _posY[b]};
      const float reach = _radius[a] + _radius[b];
      const float distanceSquared = Dot(away, away);
      if (distanceSquared >= reach * reach) continue;
      if (_trigger[a] || _trigger[b]) {
        NoteTrigger(a, b);
        continue;
      }
      const float distance = std::sqrt(distanceSquared);
      const Vec2 normal = distance > 0.f ? away * (1.f / distance) : Vec2{0.f, 1.f};
      const float depth = reach - distance;
      const float shareA = dynamicA && dynamicB ? 0.5f : (dynamicA ? 1.f : 0.f);
      const float shareB = 1.f - shareA;
      const Vec2 velocityA{_velX[a], _velY[a]};
      const Vec2 velocityB{_velX[b], _velY[b]};
      const Vec2 relative = velocityA - velocityB;
      const Vec2 beforeA{_posX[a], _posY[a]};
      const Vec2 beforeB{_posX[b], _posY[b]};
      _posX[a] += normal.x * depth * shareA;
      _posY[a] += normal.y * depth * shareA;
      _posX[b] -= normal.x * depth * shareB;
      _posY[b] -= normal.y * depth * shareB;
      // Moved here, after its sweep: it must look at its start again.
      if (!(beforeA == Vec2{_posX[a], _posY[a]})) _settledEpoch[a] = 0;
      if (!(beforeB == Vec2{_posX[b], _posY[b]})) _settledEpoch[b] = 0;
      const float impulse = BounceImpulse(relative, normal, std::max(_bounciness[a], _bounciness[b]));
      _velX[a] += normal.x * impulse * shareA;
      _velY[a] += normal.y * impulse * shareA;
      _velX[b] -= normal.x * impulse * shareB;
      _velY[b] -= normal.y * impulse * shareB;
      if (dynamicA) MarkMoved(a);
      if (dynamicB) MarkMoved(b);
      const Vec2 point{_posX[b] + normal.x * _radius[b], _posY[b] + normal.y * _radius[b]};
      _contacts.push_back({IdOf(a), IdOf(b), point, normal, relative, false});
    }
  }
}

void PhysicsSolver::FinishTriggers() {
  auto order = [](const TriggerPair& x, const TriggerPair& y) {
    if (x.key != y.key) return x.key < y.key;
    if (x.epochA != y.epochA) return x.epochA < y.epochA;
    return x.epochB < y.epochB;
  };
  std::sort(_triggerNow.begin(), _triggerNow.end(), order);
  _triggerNow.erase(std::unique(_triggerNow.begin(), _triggerNow.end()), _triggerNow.end());
  for (const TriggerPair& pair : _triggerNow) {
    if (std::binary_search(_triggerBefore.begin(), _triggerBefore.end(), pair, order)) continue;
    const Vec2 relative{_velX[pair.a.index] - _velX[pair.b.index], _velY[pair.a.index] - _velY[pair.b.index]};
    _contacts.push_back({pair.a, pair.b, {_posX[pair.a.index], _posY[pair.a.index]}, {}, relative, true});
  }
  std::swap(_triggerBefore, _triggerNow);
}

}  // namespace vellomar
