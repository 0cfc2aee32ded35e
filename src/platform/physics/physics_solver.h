#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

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
  bool IsValid(BodyId id) const;

  // A disabled body is out of the world at once: no contacts, no ray hits, no motion.
  void SetEnabled(BodyId id, bool enabled);
  bool Enabled(BodyId id) const { return _enabled[Slot(id)]; }
  void SetKind(BodyId id, BodyKind kind);
  BodyKind Kind(BodyId id) const { return _kind[Slot(id)]; }
  void SetPosition(BodyId id, Vec2 position);
  Vec2 Position(BodyId id) const {
    const uint32_t s = Slot(id);
    return {_posX[s], _posY[s]};
  }
  void SetVelocity(BodyId id, Vec2 velocity);
  Vec2 Velocity(BodyId id) const {
    const uint32_t s = Slot(id);
    return {_velX[s], _velY[s]};
  }
  void SetGravityScale(BodyId id, float scale) { _gravityScale[Slot(id)] = scale; }
  float GravityScale(BodyId id) const { return _gravityScale[Slot(id)]; }
  void SetCircle(BodyId id, float radius);
  void SetBox(BodyId id, Vec2 halfSize);
  void SetNoShape(BodyId id);
  ShapeKind Shape(BodyId id) const { return _shape[Slot(id)]; }
  float Radius(BodyId id) const { return _radius[Slot(id)]; }
  Vec2 HalfSize(BodyId id) const {
    const uint32_t s = Slot(id);
    return {_halfX[s], _halfY[s]};
  }
  void SetTrigger(BodyId id, bool trigger);
  bool Trigger(BodyId id) const { return _trigger[Slot(id)] != 0; }
  void SetLayer(BodyId id, int layer);
  int Layer(BodyId id) const { return _layer[Slot(id)]; }
  void SetBounciness(BodyId id, float bounciness);
  float Bounciness(BodyId id) const { return _bounciness[Slot(id)]; }

  Vec2 Gravity() const { return _gravity; }
  void SetGravity(Vec2 gravity) { _gravity = gravity; }
  const LayerMatrix& Layers() const { return _layers; }
  void SetLayerCollision(int a, int b, bool collide) {
    _layers.Set(a, b, collide);
    ++_settleEpoch;  // every circle checks its start again
    _circleLayersKnown = false;
  }

  void Step(float dt);
  // The contacts of the last step: collisions once per pair, triggers when they begin to touch.
  std::span<const Contact> Contacts() const { return _contacts; }
  // The bodies whose position the last step changed, each once.
  std::span<const BodyId> Moved() const { return _moved; }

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
  };
  struct TriggerPair {
    uint64_t key = 0;
    BodyId a, b;
    uint32_t epochA = 0, epochB = 0;
    bool operator==(const TriggerPair&) const = default;
  };

  uint32_t Slot(BodyId id) const { return id.index; }
  BodyId IdOf(uint32_t slot) const { return {slot, _generation[slot]}; }
  void Refresh(uint32_t slot);
  void Detach(uint32_t slot);
  void MarkGridDirty(uint32_t slot);
  void NoteBoxArea(uint32_t slot);
  void RebuildGrid();
  void MarkMoved(uint32_t slot) {
    if (_movedStamp[slot] == _stepStamp) return;
    _movedStamp[slot] = _stepStamp;
    _moved.push_back(IdOf(slot));
  }

  void MoveFreely(uint32_t slot, float dt);
  void StepDynamicBox(uint32_t slot);
  void SweepCircle(uint32_t slot, float dt);
  void CollideCircles();
  void FinishTriggers();

  // The earliest box the path from p by d (radius r) touches among those `accept` takes;
  // `accept` also sees the boxes it refuses (triggers are noted there).
  template <class Accept>
  void EarliestBoxHit(Vec2 p, Vec2 d, float r, float margin, uint32_t self, uint32_t mask, Accept&& accept,
                      BoxHit& best) const;
  void Bounce(uint32_t slot, uint32_t other, float otherBounciness, Vec2 normal, Vec2 point, Vec2& velocity,
              size_t firstContact);
  void NoteTrigger(uint32_t a, uint32_t b);
  bool CircleLayersMeet();

  Vec2 _gravity = kDefaultGravity;
  LayerMatrix _layers;

  std::vector<uint32_t> _generation;
  std::vector<uint32_t> _epoch;
  std::vector<uint32_t> _movedStamp;
  // Where each circle ended its last step clear of every box (in which settle epoch); such a
  // circle skips the start-overlap pass unless a box changed near it since.
  std::vector<uint32_t> _settledEpoch;
  std::vector<float> _settledX, _settledY;
  std::vector<bool> _alive;
  std::vector<bool> _enabled;
  std::vector<uint8_t> _trigger;
  std::vector<BodyKind> _kind;
  std::vector<ShapeKind> _shape;
  std::vector<int> _layer;
  std::vector<float> _posX, _posY, _velX, _velY;
  std::vector<float> _gravityScale, _radius, _halfX, _halfY, _bounciness;
  std::vector<uint32_t> _free;

  IndexSet _dynamicCircles;
  IndexSet _dynamicBoxes;
  IndexSet _freeMovers;  // kinematic bodies and shapeless dynamic ones: they only move
  IndexSet _boxes;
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
  std::vector<GridBox> _gridInput;

  uint32_t _stepStamp = 0;
  std::vector<Contact> _contacts;
  std::vector<BodyId> _moved;
  std::vector<TriggerPair> _triggerNow;
  std::vector<TriggerPair> _triggerBefore;
  std::vector<std::pair<float, uint32_t>> _sweepTriggers;
  std::vector<std::pair<float, uint32_t>> _circleOrder;
};

}  // namespace vellomar
