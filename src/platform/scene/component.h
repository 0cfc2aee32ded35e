#pragma once

// Lifecycle of a component, in the order the scene calls it:
//
//   Awake        once, when the component is added to an object that is active in the hierarchy,
//                or else at the object's first activation. Called even if the component is
//                disabled.
//   OnEnable     each time the component becomes enabled on an object active in the hierarchy
//                (right after Awake when both happen at once).
//   Start        once, before the component's first FixedUpdate or Update, at the next start
//                point of the frame loop (frame start, each fixed step, before Update). Deferred
//                while the component is disabled.
//   FixedUpdate  each fixed step (0..n per frame), before the fixed-step systems (physics).
//   Update       each frame.
//   LateUpdate   each frame, after every Update.
//   OnDisable    each time the component stops being enabled and active (SetEnabled(false),
//                its object or a parent deactivated, or on its way to being destroyed).
//   OnDestroy    once, when the component or its object is destroyed at the end of the frame;
//                only for components that were awoken.
//
// Activation walks the subtree parent first, in sibling order; for each object its components
// run in the order they were added, Awake then OnEnable per component. Deactivation calls
// OnDisable in the same order. Objects inactive in the hierarchy and disabled components get no
// per-frame calls. Collision and trigger callbacks go to every component of an active object,
// disabled ones included, so a component may enable itself in response.
//
// Between these calls the scene's frame systems (input, physics, UI events, the event service,
// the awaitable waits, rendering) run at the points frame_system.h lists, in the one order
// given by FrameOrder in frame_order.h.
//
// Per-frame calls walk contiguous lists of the components that take them: a component whose
// type does not override FixedUpdate, Update or LateUpdate is never in that list (decided from
// its type when it is added, so calling a base's Update from an override is fine).

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/scene/fwd.h"

namespace vellomar {

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *_gameObject; }
  // Kept beside the object: thousands of balls and blocks ask it every frame, and the object
  // itself need not be read for it.
  Transform& transform() const { return *_transform; }
  Scene& scene() const;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled and on an object active in the hierarchy (OnEnable ran, OnDisable has not).
  bool isActiveAndEnabled() const { return _enabledCalled; }
  bool awoken() const { return _awoken; }
  bool started() const { return _started; }
  // True from the Destroy request on (of the component or an ancestor object).
  bool destroyed() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter2D(const Collision2D& collision);
  virtual void OnTriggerEnter2D(Collider2D& other);
  // After the object or one of its ancestors got a new parent.
  virtual void OnTransformParentChanged() {}

  // A new component with this one's settings, not attached to any object. Derive through
  // Cloneable<> to get it from the copy constructor. The default logs an error and returns
  // nullptr: the clone of the object then lacks this component.
  virtual std::unique_ptr<Component> Clone() const;
  // Called on the copy once the whole subtree is cloned: point references at the copies.
  virtual void RemapReferences(const CloneContext& context);

  // Readable type name for log lines.
  std::string TypeName() const;

 protected:
  // Copies the settings a clone keeps (the enabled flag), never the attachment or lifecycle state.
  Component(const Component& other) : _enabled(other._enabled), _phases(other._phases) {}

  // One address per component type: what AddComponent and Clone record, so a lookup of a final
  // type compares one pointer instead of casting every component of the object.
  template <class T>
  static const void* TypeKeyOf() {
    return &kTypeKey<T>;
  }
  void SetTypeKey(const void* key) { _typeKey = key; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Transform;
  friend class ComponentList;

  template <class T>
  static constexpr char kTypeKey = 0;

  enum Phase : uint8_t { StartPhase = 0, FixedPhase = 1, UpdatePhase = 2, LatePhase = 3, PhaseCount = 4 };
  static constexpr uint8_t Bit(Phase phase) { return static_cast<uint8_t>(1u << phase); }
  // Beside the phases: the contact callbacks the type overrides, so a contact calls only those.
  static constexpr uint8_t kCollisionBit = 1u << PhaseCount;
  static constexpr uint8_t kTriggerBit = 1u << (PhaseCount + 1);
  // The phases a component of type T takes. An override declared private or protected can't be
  // named from here, which also counts as an override.
  template <class T>
  static constexpr uint8_t PhasesOf();

  GameObject* _gameObject = nullptr;
  Transform* _transform = nullptr;  // the object's, set with _gameObject
  bool _enabled = true;
  bool _awoken = false;
  bool _enabledCalled = false;
  bool _started = false;
  bool _destroyQueued = false;
  // Phases this component takes (bits of Phase) and contacts it hears, set when added.
  uint8_t _phases = 0xF | kCollisionBit | kTriggerBit;
  int32_t _slots[PhaseCount] = {-1, -1, -1, -1};
  // The type it was made as (nullptr when made some other way: then only a cast tells).
  const void* _typeKey = nullptr;
};

template <class T>
constexpr uint8_t Component::PhasesOf() {
  using Callback = void (Component::*)();
  uint8_t phases = Bit(StartPhase);
  if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Callback>; })
    phases |= Bit(FixedPhase);
  if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Callback>; })
    phases |= Bit(UpdatePhase);
  if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Callback>; })
    phases |= Bit(LatePhase);
  using CollisionCallback = void (Component::*)(const Collision2D&);
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnCollisionEnter2D), CollisionCallback>; })
    phases |= kCollisionBit;
  using TriggerCallback = void (Component::*)(Collider2D&);
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerEnter2D), TriggerCallback>; })
    phases |= kTriggerBit;
  return phases;
}

// Implements Clone() by copy construction: `class Ball : public Cloneable<Ball> { ... };`,
// or `Cloneable<Button, Selectable>` below another component base.
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    auto copy = std::make_unique<Derived>(static_cast<const Derived&>(*this));
    copy->SetTypeKey(Component::TypeKeyOf<Derived>());
    return copy;
  }
};

}  // namespace vellomar
