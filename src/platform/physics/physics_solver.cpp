#include "platform/physics/physics_solver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/core/log.h"

namespace vellomar {
namespace {

// Gap a circle keeps from what it touched, as a share of its radius: the next sweep then never
// starts inside the surface it left.
constexpr float kSkinShare = 1e-3f;
constexpr float kMinSkin = 1e-6f;
constexpr int kMaxChunks = 4096;

float SkinOf(float radius) { return std::max(radius * kSkinShare, kMinSkin); }

Aabb Around(Vec2 centre, Vec2 half) { return {centre - half, centre + half}; }

// The part [t0, t1] of the segment p + t d, t in [0, 1], inside the area.
bool ClipSegment(Vec2 p, Vec2 d, const Aabb& area, float& t0, float& t1) {
  int axis;
  if (!SlabInterval(Segment::Of(p, d), area, t0, t1, axis)) return false;
  t0 = std::max(t0, 0.f);
  t1 = std::min(t1, 1.f);
  return t0 <= t1;
}

uint64_t PairKey(uint32_t a, uint32_t b) { return a < b ? (uint64_t{a} << 32 | b) : (uint64_t{b} << 32 | a); }

}  // namespace

BodyId PhysicsSolver::CreateBody(const BodyDef& def) {
  uint32_t slot;
  if (!_free.empty()) {
    slot = _free.back();
    _free.pop_back();
  } else {
    slot = static_cast<uint32_t>(_alive.size());
    _generation.push_back(0);
    _epoch.push_back(0);
    _movedStamp.push_back(0);
    _settledEpoch.push_back(0);
    _settledX.push_back(0.f);
    _settledY.push_back(0.f);
    _alive.push_back(false);
    _enabled.push_back(false);
    _trigger.push_back(false);
    _kind.push_back(BodyKind::Static);
    _shape.push_back(ShapeKind::None);
    _layer.push_back(0);
    for (auto* column :
         {&_posX, &_posY, &_velX, &_velY, &_gravityScale, &_radius, &_halfX, &_halfY, &_bounciness}) {
      column->push_back(0.f);
    }
  }
  _alive[slot] = true;
  _enabled[slot] = def.enabled;
  _trigger[slot] = def.trigger;
  _kind[slot] = def.kind;
  _shape[slot] = def.shape;
  _layer[slot] = LayerMatrix::Valid(def.layer) ? def.layer : 0;
  _posX[slot] = def.position.x;
  _posY[slot] = def.position.y;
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
  if (!IsValid(id)) return;
  const uint32_t slot = Slot(id);
  Detach(slot);
  _alive[slot] = false;
  _enabled[slot] = false;
  ++_generation[slot];
  _free.push_back(slot);
}

bool PhysicsSolver::IsValid(BodyId id) const {
  return id.index < _alive.size() && _alive[id.index] && _generation[id.index] == id.generation;
}

void PhysicsSolver::Detach(uint32_t slot) {
  if (_boxes.Contains(slot)) _gridDirty = true;
  if (_circles.Contains(slot)) {
    --_circlesOnLayer[_layer[slot]];
    _circleLayersKnown = false;
  }
  _dynamicCircles.Erase(slot);
  _dynamicBoxes.Erase(slot);
  _freeMovers.Erase(slot);
  _boxes.Erase(slot);
  _circles.Erase(slot);
}

void PhysicsSolver::Refresh(uint32_t slot) {
  Detach(slot);
  _settledEpoch[slot] = 0;
  if (!_alive[slot] || !_enabled[slot]) return;
  const BodyKind kind = _kind[slot];
  const ShapeKind shape = _shape[slot];
  if (shape == ShapeKind::Box) {
    _boxes.Insert(slot);
    _gridDirty = true;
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

void PhysicsSolver::NoteBoxArea(uint32_t slot) {
  if (!_boxes.Contains(slot)) return;
  const Aabb box = Around({_posX[slot], _posY[slot]}, {_halfX[slot], _halfY[slot]});
  _changedArea.min = {std::min(_changedArea.min.x, box.min.x), std::min(_changedArea.min.y, box.min.y)};
  _changedArea.max = {std::max(_changedArea.max.x, box.max.x), std::max(_changedArea.max.y, box.max.y)};
}

void PhysicsSolver::MarkGridDirty(uint32_t slot) {
  // What it touches may have changed: a circle checks its start again.
  _settledEpoch[slot] = 0;
  if (_boxes.Contains(slot)) _gridDirty = true;
}

void PhysicsSolver::SetEnabled(BodyId id, bool enabled) {
  const uint32_t slot = Slot(id);
  if (_enabled[slot] == enabled) return;
  _enabled[slot] = enabled;
  // A body that comes back begins new trigger touches.
  if (enabled) ++_epoch[slot];
  Refresh(slot);
}

void PhysicsSolver::SetKind(BodyId id, BodyKind kind) {
  const uint32_t slot = Slot(id);
  if (_kind[slot] == kind) return;
  _kind[slot] = kind;
  Refresh(slot);
}

void PhysicsSolver::SetPosition(BodyId id, Vec2 position) {
  const uint32_t slot = Slot(id);
  if (_posX[slot] == position.x && _posY[slot] == position.y) return;
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
    Log::Error("Physics: a body was placed at NaN or infinity; it stays where it was");
    return;
  }
  NoteBoxArea(slot);
  _posX[slot] = position.x;
  _posY[slot] = position.y;
  NoteBoxArea(slot);
  MarkGridDirty(slot);
}

void PhysicsSolver::SetVelocity(BodyId id, Vec2 velocity) {
  const uint32_t slot = Slot(id);
  _velX[slot] = velocity.x;
  _velY[slot] = velocity.y;
}

void PhysicsSolver::SetCircle(BodyId id, float radius) {
  const uint32_t slot = Slot(id);
  _radius[slot] = std::max(radius, 0.f);
  _settledEpoch[slot] = 0;
  if (_shape[slot] != ShapeKind::Circle) {
    _shape[slot] = ShapeKind::Circle;
    Refresh(slot);
  }
}

void PhysicsSolver::SetBox(BodyId id, Vec2 halfSize) {
  const uint32_t slot = Slot(id);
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
  const uint32_t slot = Slot(id);
  if (_shape[slot] == ShapeKind::None) return;
  _shape[slot] = ShapeKind::None;
  Refresh(slot);
}

void PhysicsSolver::SetTrigger(BodyId id, bool trigger) {
  const uint32_t slot = Slot(id);
  if (_trigger[slot] == trigger) return;
  _trigger[slot] = trigger;
  NoteBoxArea(slot);
  MarkGridDirty(slot);
}

void PhysicsSolver::SetLayer(BodyId id, int layer) {
  const uint32_t slot = Slot(id);
  if (!LayerMatrix::Valid(layer) || _layer[slot] == layer) return;
  const bool counted = _circles.Contains(slot);
  if (counted) --_circlesOnLayer[_layer[slot]];
  _layer[slot] = layer;
  if (counted) ++_circlesOnLayer[layer];
  _circleLayersKnown = false;
  NoteBoxArea(slot);
  MarkGridDirty(slot);
}

void PhysicsSolver::SetBounciness(BodyId id, float bounciness) {
  const uint32_t slot = Slot(id);
  if (_bounciness[slot] == bounciness) return;
  _bounciness[slot] = bounciness;
  MarkGridDirty(slot);
}

void PhysicsSolver::RebuildGrid() {
  if (!_gridDirty) return;
  _gridInput.clear();
  for (const uint32_t slot : _boxes.Items()) {
    GridBox item;
    item.box = Around({_posX[slot], _posY[slot]}, {_halfX[slot], _halfY[slot]});
    item.body = slot;
    item.layerBit = 1u << _layer[slot];
    item.bounciness = _bounciness[slot];
    item.trigger = _trigger[slot];
    _gridInput.push_back(item);
  }
  _grid.Build(_gridInput);
  _gridDirty = false;
}

void PhysicsSolver::Step(float dt) {
  ++_stepStamp;
  _contacts.clear();
  _moved.clear();
  _triggerNow.clear();
  if (!(dt > 0.f)) return;

  for (const uint32_t slot : _freeMovers.Items()) MoveFreely(slot, dt);
  for (const uint32_t slot : _dynamicBoxes.Items()) MoveFreely(slot, dt);
  RebuildGrid();
  if (_dynamicBoxes.Size() > 0) {
    for (const uint32_t slot : _dynamicBoxes.Items()) StepDynamicBox(slot);
    RebuildGrid();
  }
  for (const uint32_t slot : _dynamicCircles.Items()) SweepCircle(slot, dt);
  if (CircleLayersMeet()) CollideCircles();
  FinishTriggers();
  _changedArea = kNoArea;
}

void PhysicsSolver::MoveFreely(uint32_t slot, float dt) {
  if (_kind[slot] == BodyKind::Dynamic) {
    _velX[slot] += _gravity.x * _gravityScale[slot] * dt;
    _velY[slot] += _gravity.y * _gravityScale[slot] * dt;
  }
  if (_velX[slot] == 0.f && _velY[slot] == 0.f) return;
  if (!std::isfinite(_velX[slot] * dt) || !std::isfinite(_velY[slot] * dt)) return;
  NoteBoxArea(slot);
  _posX[slot] += _velX[slot] * dt;
  _posY[slot] += _velY[slot] * dt;
  NoteBoxArea(slot);
  MarkGridDirty(slot);
  MarkMoved(slot);
}

void PhysicsSolver::NoteTrigger(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  _triggerNow.push_back({PairKey(a, b), IdOf(a), IdOf(b), _epoch[a], _epoch[b]});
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
    const Vec2 otherVelocity{_velX[item.body], _velY[item.body]};
    const Vec2 relative = velocity - (_kind[item.body] == BodyKind::Static ? Vec2{} : otherVelocity);
    const float approach = Dot(relative, out.normal);
    const float restitution = std::max(_bounciness[slot], item.bounciness);
    if (otherDynamic) {
      centre += out.normal * (out.depth * 0.5f);
      _posX[item.body] -= out.normal.x * out.depth * 0.5f;
      _posY[item.body] -= out.normal.y * out.depth * 0.5f;
      NoteBoxArea(item.body);
      MarkMoved(item.body);
      if (approach < 0.f) {
        const Vec2 impulse = out.normal * (-(1.f + restitution) * approach * 0.5f);
        velocity += impulse;
        _velX[item.body] -= impulse.x;
        _velY[item.body] -= impulse.y;
      }
    } else {
      centre += out.normal * out.depth;
      if (approach < 0.f) velocity += out.normal * (-(1.f + restitution) * approach);
    }
    _gridDirty = true;
    for (size_t i = firstContact; i < _contacts.size(); ++i) {
      if (_contacts[i].b.index == item.body) return;
    }
    const Vec2 point{std::clamp(centre.x, item.box.min.x, item.box.max.x),
                     std::clamp(centre.y, item.box.min.y, item.box.max.y)};
    _contacts.push_back({IdOf(slot), IdOf(item.body), point, out.normal, relative, false});
  };
  for (const GridBox& item : _grid.Large()) visit(item);
  const BoxGrid::Range range = _grid.Cover(Around(centre, half + Vec2{slop, slop}));
  for (int y = range.y0; y <= range.y1; ++y) {
    for (int x = range.x0; x <= range.x1; ++x) {
      for (const GridBox& item : _grid.Cell(x, y)) visit(item);
    }
  }
  if (centre.x != _posX[slot] || centre.y != _posY[slot]) MarkMoved(slot);
  _posX[slot] = centre.x;
  _posY[slot] = centre.y;
  NoteBoxArea(slot);
  _velX[slot] = velocity.x;
  _velY[slot] = velocity.y;
}

template <class Accept>
void PhysicsSolver::EarliestBoxHit(Vec2 p, Vec2 d, float r, float margin, uint32_t self, uint32_t mask,
                                   Accept&& accept, BoxHit& best) const {
  SweepHit hit;
  const float reach = r + margin;
  const Segment segment = Segment::Of(p, d);
  auto consider = [&](const GridBox& item, const Aabb& area) {
    if (item.body == self || (mask & item.layerBit) == 0 || !Overlap(area, item.box)) return;
    if (!SweepCircleBox(segment, r, item.box, hit)) return;
    if (accept(item, hit) && hit.time < best.time) {
      best.time = hit.time;
      best.hit = hit;
      best.body = item.body;
      best.bounciness = item.bounciness;
    }
  };
  const Vec2 end = p + d;
  const Aabb path{{std::min(p.x, end.x) - reach, std::min(p.y, end.y) - reach},
                  {std::max(p.x, end.x) + reach, std::max(p.y, end.y) + reach}};
  for (const GridBox& item : _grid.Large()) consider(item, path);
  if (!Overlap(path, _grid.Bounds())) return;

  const float cell = _grid.CellSize();
  auto visitCells = [&](const Aabb& area) {
    const BoxGrid::Range range = _grid.Cover(area);
    for (int y = range.y0; y <= range.y1; ++y) {
      for (int x = range.x0; x <= range.x1; ++x) {
        for (const GridBox& item : _grid.Cell(x, y)) consider(item, area);
      }
    }
  };
  // A path of a cell or two (the common case) reads the cells of its bounds at once.
  if (std::max(std::fabs(d.x), std::fabs(d.y)) <= 2.f * cell) {
    visitCells(path);
    return;
  }
  const Vec2 origin = _grid.Origin();
  const Aabb gridArea{{origin.x - reach, origin.y - reach},
                      {origin.x + _grid.Width() * cell + reach, origin.y + _grid.Height() * cell + reach}};
  float t0, t1;
  if (!ClipSegment(p, d, gridArea, t0, t1)) return;
  // A longer one walks a cell's length at a time, so only the cells it crosses are read, and
  // stops once a touch lies within the part already walked.
  const float span = std::max(std::fabs(d.x), std::fabs(d.y)) * (t1 - t0);
  const int chunks = std::clamp(static_cast<int>(span / cell) + 1, 1, kMaxChunks);
  const float step = (t1 - t0) / static_cast<float>(chunks);
  for (int k = 0; k < chunks; ++k) {
    const float ta = t0 + step * static_cast<float>(k);
    const float tb = k + 1 == chunks ? t1 : ta + step;
    const Vec2 a = p + d * ta;
    const Vec2 b = p + d * tb;
    visitCells({{std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach},
                {std::max(a.x, b.x) + reach, std::max(a.y, b.y) + reach}});
    if (best.time <= tb) return;
  }
}

void PhysicsSolver::Bounce(uint32_t slot, uint32_t other, float otherBounciness, Vec2 normal, Vec2 point,
                           Vec2& velocity, size_t firstContact) {
  const Vec2 otherVelocity = _kind[other] == BodyKind::Static ? Vec2{} : Vec2{_velX[other], _velY[other]};
  const Vec2 relative = velocity - otherVelocity;
  const float approach = Dot(relative, normal);
  if (approach < 0.f) {
    const float restitution = std::max(_bounciness[slot], otherBounciness);
    velocity += normal * (-(1.f + restitution) * approach);
  }
  for (size_t i = firstContact; i < _contacts.size(); ++i) {
    if (_contacts[i].b.index == other) return;
  }
  _contacts.push_back({IdOf(slot), IdOf(other), point, normal, relative, false});
}

void PhysicsSolver::SweepCircle(uint32_t slot, float dt) {
  const float r = _radius[slot];
  const float skin = SkinOf(r);
  const uint32_t mask = _layers.Mask(_layer[slot]);
  const bool selfTrigger = _trigger[slot];
  const float scale = _gravityScale[slot];
  Vec2 p{_posX[slot], _posY[slot]};
  Vec2 v{_velX[slot] + _gravity.x * scale * dt, _velY[slot] + _gravity.y * scale * dt};
  const Vec2 start = p;
  const size_t firstContact = _contacts.size();

  // Begun inside a box (it was moved into the circle): out the shortest way first. A circle that
  // ended the last step clear, and has not been moved since among unchanged boxes, is clear.
  const size_t firstTrigger = _triggerNow.size();
  bool pushed = false;
  if (_settledEpoch[slot] != _settleEpoch || _settledX[slot] != p.x || _settledY[slot] != p.y ||
      Overlap(Around(p, {r + skin, r + skin}), _changedArea)) {
    const Aabb area = Around(p, {r + skin, r + skin});
    auto pushOut = [&](const GridBox& item) {
      if (item.body == slot || (mask & item.layerBit) == 0 || !Overlap(area, item.box)) return;
      Penetration out;
      if (!CirclePenetration(p, r, item.box, 0.f, out)) return;
      if (item.trigger || selfTrigger) {
        NoteTrigger(slot, item.body);
        return;
      }
      if (out.depth <= skin * 0.5f) return;
      p += out.normal * (out.depth + skin);
      pushed = true;
      Bounce(slot, item.body, item.bounciness, out.normal, p - out.normal * r, v, firstContact);
    };
    for (const GridBox& item : _grid.Large()) pushOut(item);
    const BoxGrid::Range range = _grid.Cover(area);
    for (int y = range.y0; y <= range.y1; ++y) {
      for (int x = range.x0; x <= range.x1; ++x) {
        for (const GridBox& item : _grid.Cell(x, y)) pushOut(item);
      }
    }
  }

  float remaining = 1.f;
  for (int sweep = 0; sweep < kMaxSweeps && remaining > 0.f; ++sweep) {
    const Vec2 d = v * (dt * remaining);
    const float lengthSquared = Dot(d, d);
    // A velocity of infinity or NaN (a fault elsewhere) must not carry the circle anywhere.
    if (!(lengthSquared > 0.f) || !std::isfinite(lengthSquared)) break;
    _sweepTriggers.clear();
    auto solid = [&](const GridBox& item, const SweepHit& hit) {
      if (!item.trigger && !selfTrigger) return true;
      _sweepTriggers.push_back({hit.time, item.body});
      return false;
    };
    BoxHit best;
    EarliestBoxHit(p, d, r, skin, slot, mask, solid, best);
    for (const auto& [time, body] : _sweepTriggers) {
      if (time <= best.time) NoteTrigger(slot, body);
    }
    if (best.time > 1.f) {
      p += d;
      break;
    }
    p += d * std::max(0.f, best.time - skin / std::sqrt(lengthSquared));
    Bounce(slot, best.body, best.bounciness, best.hit.normal, p - best.hit.normal * r, v, firstContact);
    remaining *= 1.f - best.time;
  }

  _posX[slot] = p.x;
  _posY[slot] = p.y;
  _velX[slot] = v.x;
  _velY[slot] = v.y;
  if (!(p == start)) MarkMoved(slot);
  // Inside a trigger, or pushed (perhaps into a neighbour), it must be looked at again.
  const bool settled = !pushed && _triggerNow.size() == firstTrigger;
  _settledEpoch[slot] = settled ? _settleEpoch : 0;
  _settledX[slot] = p.x;
  _settledY[slot] = p.y;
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
      const float approach = Dot(relative, normal);
      _posX[a] += normal.x * depth * shareA;
      _posY[a] += normal.y * depth * shareA;
      _posX[b] -= normal.x * depth * shareB;
      _posY[b] -= normal.y * depth * shareB;
      if (approach < 0.f) {
        const float impulse = -(1.f + std::max(_bounciness[a], _bounciness[b])) * approach;
        _velX[a] += normal.x * impulse * shareA;
        _velY[a] += normal.y * impulse * shareA;
        _velX[b] -= normal.x * impulse * shareB;
        _velY[b] -= normal.y * impulse * shareB;
      }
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

bool PhysicsSolver::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                            RaycastHit& result) {
  const float directionLength = direction.Length();
  if (!(directionLength > 0.f) || !std::isfinite(directionLength) || !(distance >= 0.f)) return false;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return false;
  const Vec2 unit = direction * (1.f / directionLength);
  RebuildGrid();

  float length = distance;
  if (!std::isfinite(length)) {
    // Far enough to leave everything there is.
    float reach = 0.f;
    auto extend = [&](Vec2 corner) { reach = std::max(reach, (corner - origin).Length()); };
    const float cell = _grid.CellSize();
    extend(_grid.Origin());
    extend(_grid.Origin() + Vec2{_grid.Width() * cell, _grid.Height() * cell});
    extend({_grid.Origin().x, _grid.Origin().y + _grid.Height() * cell});
    extend({_grid.Origin().x + _grid.Width() * cell, _grid.Origin().y});
    for (const GridBox& item : _grid.Large()) {
      extend(item.box.min);
      extend(item.box.max);
      extend({item.box.min.x, item.box.max.y});
      extend({item.box.max.x, item.box.min.y});
    }
    for (const uint32_t slot : _circles.Items()) extend({_posX[slot], _posY[slot]});
    float largest = 0.f;
    for (const uint32_t slot : _circles.Items()) largest = std::max(largest, _radius[slot]);
    length = reach + largest + 1.f;
  }
  if (length <= 0.f) return false;
  const Vec2 d = unit * length;

  BoxHit best;
  auto any = [](const GridBox&, const SweepHit&) { return true; };
  EarliestBoxHit(origin, d, 0.f, _grid.CellSize() * 1e-3f, BodyId::kNone, layerMask, any, best);
  bool found = best.time <= 1.f;
  float bestTime = found ? best.time : 2.f;
  RaycastHit hit;
  if (found) {
    hit.body = IdOf(best.body);
    hit.normal = best.hit.normal;
  }
  SweepHit circleHit;
  for (const uint32_t slot : _circles.Items()) {
    if ((layerMask >> _layer[slot] & 1u) == 0) continue;
    if (!SweepCircleCircle(origin, d, 0.f, {_posX[slot], _posY[slot]}, _radius[slot], circleHit)) continue;
    if (circleHit.time < bestTime) {
      bestTime = circleHit.time;
      found = true;
      hit.body = IdOf(slot);
      hit.normal = circleHit.normal;
    }
  }
  if (!found) return false;
  hit.distance = bestTime * length;
  hit.point = origin + unit * hit.distance;
  result = hit;
  return true;
}

}  // namespace vellomar
