#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "framework/core/check.h"
#include "framework/core/vec.h"
#include "platform/physics/body_id.h"
#include "platform/physics/box_grid.h"
#include "platform/physics/contact.h"
#include "platform/physics/index_set.h"
#include "platform/physics/layer_matrix.h"

namespace vellomar {

// Everything a body is made with; positions are those of the shape's centre.
struct BodyDef {
  BodyKind kind = BodyKind::Static;
  ShapeKind shape = ShapeKind::None;
  Vec2 position;
  Vec2 velocity;
  float gravityScale = 1.f;
  float radius = 0.5f;
  Vec2 halfSize{0.5f, 0.5f};
  bool trigger = false;
  int layer = 0;
  float bounciness = 0.f;
  bool enabled = true;
};

struct RaycastHit {
  BodyId body;
  Vec2 point;
  Vec2 normal;
  float distance = 0.f;
};

// A physics world made for circles among axis-aligned boxes: moving circles sweep their path for
// the step against the boxes of the grid cells it crosses, so nothing tunnels at any speed.
// Contacts of a step are collected and read after it; the world is never changed while a step
// runs. Bodies live in packed arrays indexed by slot; ids stay valid until DestroyBody.
class PhysicsSolver {
 public:
  static constexpr Vec2 kDefaultGravity{0.f, -9.81f};
  // Sweeps per moving circle and step: each stops at a contact and goes on with what is left.
  static constexpr int kMaxSweeps = 8;

  BodyId CreateBody(const BodyDef& def);
  void DestroyBody(BodyId id);
  // Inline: every contact, velocity and position read of the scene asks it.
  bool IsValid(BodyId id) const {
    return id.index < _alive.size() && _alive[id.index] && _generation[id.index] == id.generation;
  }

  // Every call below takes a live id. A stale one (its body destroyed, the slot perhaps reused)
  // is a programmer's mistake: asserted where asserts are on, and refused in every build, so it
  // never reaches the body that owns the slot now. Refused getters return defaults.

  // A disabled body is out of the world at once: no contacts, no ray hits, no motion.
  void SetEnabled(BodyId id, bool enabled);
  bool Enabled(BodyId id) const {
    VM_FAIL_COND_V(!IsValid(id), false);
    return _enabled[id.index];
  }
  void SetKind(BodyId id, BodyKind kind);
  BodyKind Kind(BodyId id) const {
    VM_FAIL_COND_V(!IsValid(id), BodyKind::Static);
    return _kind[id.index];
  }
  // A kinematic or dynamic box moves from where it ended the last step to where it is at this
  // one (by its velocity or by SetPosition) and carries the circles it meets on the way; a
  // static box put somewhere else is there at once and pushes out the circles it now covers.
  void SetPosition(BodyId id, Vec2 position);
  Vec2 Position(BodyId id) const {
    VM_FAIL_COND_V(!IsValid(id), Vec2{});
    return {_posX[id.index], _posY[id.index]};
  }
  void SetVelocity(BodyId id, Vec2 velocity);
  Vec2 Velocity(BodyId id) const {
    VM_FAIL_COND_V(!IsValid(id), Vec2{});
    return {_velX[id.index], _velY[id.index]};
  }
  void SetGravityScale(BodyId id, float scale) {
    VM_FAIL_COND(!IsValid(id));
    _gravityScale[id.index] = scale;
  }
  float GravityScale(BodyId id) const {
    VM_FAIL_COND_V(!IsValid(id), 0.f);
    return _gravityScale[id.index];
  }
  void SetCircle(BodyId id, float radius);
  void SetBox(BodyId id, Vec2 halfSize);
  void SetNoShape(BodyId id);
  ShapeKind Shape(BodyId id) const {
    VM_FAIL_COND_V(!IsValid(id), ShapeKind::None);
    return _shape[id.index];
  }
  float Radius(BodyId id) const {
    VM_FAIL_COND_V(!IsValid(id), 0.f);
    return _radius[id.index];
  }
  Vec2 HalfSize(BodyId id) const {
    VM_FAIL_COND_V(!IsValid(id), Vec2{});
    return {_halfX[id.index], _halfY[id.index]};
  }
  void SetTrigger(BodyId id, bool trigger);
  bool Trigger(BodyId id) const {
    VM_FAIL_COND_V(!IsValid(id), false);
    return _trigger[id.index] != 0;
  }
  // Layers 0..31; another number is a programmer's mistake and leaves the layer as it was.
  void SetLayer(BodyId id, int layer);
  int Layer(BodyId id) const {
    VM_FAIL_COND_V(!IsValid(id), 0);
    return _layer[id.index];
  }
  void SetBounciness(BodyId id, float bounciness);
  float Bounciness(BodyId id) const {
    VM_FAIL_COND_V(!IsValid(id), 0.f);
    return _bounciness[id.index];
  }

  Vec2 Gravity() const { return _gravity; }
  void SetGravity(Vec2 gravity) { _gravity = gravity; }
  const LayerMatrix& Layers() const { return _layers; }
  void SetLayerCollision(int a, int b, bool collide) {
    VM_FAIL_COND(!LayerMatrix::Valid(a) || !LayerMatrix::Valid(b));
    _layers.Set(a, b, collide);
    ++_settleEpoch;  // every circle checks its start again
    _circleLayersKnown = false;
  }

  void Step(float dt);
  // The contacts of the last step: collisions once per pair, triggers when they begin to touch.
  std::span<const Contact> Contacts() const { return _contacts; }
  // How many contacts a step can record without growing its lists (they grow with the bodies).
  size_t ContactCapacity() const { return _contacts.capacity(); }
  // The bodies whose position the last step changed, each once.
  std::span<const BodyId> Moved() const { return {_moved.data(), _movedCount}; }

  // The first enabled shape on `layerMask` along the ray within `distance` (infinity allowed);
  // shapes that contain the origin are not hit.
  bool Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask, RaycastHit& hit);

  size_t BodyCount() const { return _alive.size() - _free.size(); }

 private:
  struct BoxHit {
    float time = 2.f;
    SweepHit hit;
    uint32_t body = 0;
    float bounciness = 0.f;
    float pathLength = 0.f;  // of the path the time is a share of (relative, for a moving box)
    Vec2 along;              // that path, whose length is worked out once the best hit is known
  };
  struct TriggerPair {
    uint64_t key = 0;
    BodyId a, b;
    uint32_t epochA = 0, epochB = 0;
    bool operator==(const TriggerPair&) const = default;
  };

  BodyId IdOf(uint32_t slot) const { return {slot, _generation[slot]}; }
  GridBox ItemOf(uint32_t slot, Vec2 centre) const;
  Aabb BoxOf(uint32_t slot) const;
  // A moving box's centre at `share` of the step, and its velocity over the step.
  Vec2 MovingCentre(uint32_t slot, float share) const;
  Vec2 BoxVelocity(uint32_t slot) const;
  void Refresh(uint32_t slot);
  void Detach(uint32_t slot);
  void Changed(uint32_t slot);
  void RefreshGridEntry(uint32_t slot);
  void PlaceInGrid(uint32_t slot);
  void NoteBoxArea(uint32_t slot);
  void RebuildGrid();
  // _moved has room for every body: each is listed at most once a step.
  [[gnu::always_inline]] void MarkMoved(uint32_t slot) {
    if (_movedStamp[slot] == _stepStamp) return;
    _movedStamp[slot] = _stepStamp;
    _moved[_movedCount++] = IdOf(slot);
  }

  void MoveFreely(uint32_t slot, float dt);
  void StepDynamicBox(uint32_t slot);
  bool PushCircleOut(uint32_t slot, Vec2& p, Vec2& v, size_t firstContact);
  void SweepCircle(uint32_t slot, float dt);
  // Moves every dynamic circle whose step is plain (clear at its start, its whole path near no box)
  // and lists the others in _sweepLater, in their order, for SweepCircle.
  void MoveClearCircles(float dt);
  // `area`: the bounds of the path grown by the circle's reach (BoxGrid::PathBounds). Under 1,
  // `probe` is the share of the path to look along first, where a hit is likely.
  void EarliestHit(uint32_t slot, Vec2 p, Vec2 d, const Aabb& area, float elapsed, float remaining,
                   float probe, BoxHit& best);
  // Whether a moving box's sweep over the step comes near the area.
  bool MovingNear(const Aabb& area) const {
    for (const Aabb& swept : _movingAreas) {
      if (Overlap(area, swept)) return true;
    }
    return false;
  }
  void CollideCircles();
  void FinishTriggers();

  void Bounce(uint32_t slot, uint32_t other, float otherBounciness, Vec2 normal, Vec2 point, Vec2& velocity,
              size_t firstContact);
  bool Touched(size_t firstContact, uint32_t other) const;
  void NoteTrigger(uint32_t a, uint32_t b);
  void ReserveContactLists(size_t bodies);
  bool CircleLayersMeet();

  Vec2 _gravity = kDefaultGravity;
  LayerMatrix _layers;
  float _dt = 0.f;
  bool _boxesMoved = false;  // whether a moving box moved in this step

  // One column per property, indexed by slot; CreateBody grows them all at once.
  std::vector<uint32_t> _generation;
  std::vector<uint32_t> _epoch;
  std::vector<uint32_t> _movedStamp;
  // The settle epoch in which each circle ended its last step clear of every box, 0 once it was
  // moved by anything but its own sweep; such a circle skips the start-overlap pass unless a box
  // changed near it since.
  std::vector<uint32_t> _settledEpoch;
  std::vector<uint8_t> _alive;
  std::vector<uint8_t> _enabled;
  std::vector<uint8_t> _trigger;
  std::vector<BodyKind> _kind;
  std::vector<ShapeKind> _shape;
  std::vector<int> _layer;
  std::vector<float> _posX, _posY, _velX, _velY;
  // Where a moving box ended the last step: this step sweeps it from there.
  std::vector<float> _startX, _startY;
  std::vector<float> _gravityScale, _radius, _halfX, _halfY, _bounciness;
  std::vector<uint32_t> _free;

  IndexSet _dynamicCircles;
  IndexSet _dynamicBoxes;
  IndexSet _freeMovers;            // kinematic bodies and shapeless dynamic ones: they only move
  IndexSet _staticBoxes;           // in the grid
  IndexSet _movingBoxes;           // kinematic and dynamic boxes: few, swept against each circle
  std::vector<Aabb> _movingAreas;  // what each moving box sweeps over in this step, in the same order
  Aabb _movingBounds;              // around all of them: one test for the circles far from every one
  IndexSet _circles;
  std::array<int, LayerMatrix::kLayers> _circlesOnLayer{};
  // Whether circles of layers that collide with each other exist, worked out when that changes.
  bool _circleLayersKnown = false;
  bool _circleLayersMeet = false;

  BoxGrid _grid;
  bool _gridDirty = true;
  uint32_t _settleEpoch = 1;
  static constexpr Aabb kNoArea{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
  Aabb _changedArea = kNoArea;  // where boxes appeared, moved or changed since the last step
  bool _boxesChanged = false;   // whether any did: most steps no circle needs to look
  std::vector<GridBox> _gridInput;

  uint32_t _stepStamp = 0;
  std::vector<Contact> _contacts;
  std::vector<BodyId> _moved;  // the first _movedCount
  size_t _movedCount = 0;
  std::vector<uint32_t> _sweepLater;  // the first _sweepLaterCount
  size_t _sweepLaterCount = 0;
  std::vector<TriggerPair> _triggerNow;
  std::vector<TriggerPair> _triggerBefore;
  std::vector<std::pair<float, uint32_t>> _sweepTriggers;
  std::vector<std::pair<float, uint32_t>> _circleOrder;
};

}  // namespace vellomar
