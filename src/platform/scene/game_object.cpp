/*
 * Implements a scene object's own state and the delivery of physics contacts to its components.
 * Activation and attachment are handed to the scene. Two bit masks, rebuilt when the component
 * list changes, tell the contact dispatch which components to call.
 */
#include "platform/scene/game_object.h"

#include <algorithm>
#include <bit>

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "platform/scene/scene.h"

namespace vellomar {

GameObject::GameObject(Key, Scene& scene, std::string name) : _scene(scene), _name(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  VM_FAIL_COND_MSG(layer < 0 || layer > 31,
                   "Layer " + std::to_string(layer) + " of " + _name + " is outside 0..31");
  _layer = layer;
}

void GameObject::SetActive(bool active) { _scene.SetObjectActive(*this, active); }

void GameObject::SetSurvivesSceneLoad(bool survives) {
  if (survives && _transform->parent() != nullptr)
    Log::Warning("Only root objects survive scene loads: " + _name + " has a parent");
  // Stored for a child as well; having a parent adds only the warning.
  _survivesSceneLoad = survives;
}

bool GameObject::destroyed() const {
  // Climbs to the root, so one queued ancestor answers for its whole subtree.
  for (const Transform* at = _transform; at != nullptr; at = at->parent())
    if (at->gameObject()._destroyQueued) return true;
  return false;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  _scene.AttachComponent(*this, std::move(component));
}

// Bits are positions in the component list, so both masks are rebuilt from zero: a changed list
// can leave old bits pointing at other components.
void GameObject::NoteComponentsChanged() {
  _collisionListeners = 0;
  _triggerListeners = 0;
  const size_t count = std::min(_components.size(), kListenerBits);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t phases = _components[i]->_phases;
    if (phases & Component::kCollisionBit) _collisionListeners |= uint64_t{1} << i;
    if (phases & Component::kTriggerBit) _triggerListeners |= uint64_t{1} << i;
  }
}

// The mask comes by reference: a copy would miss changes that callbacks make to the list during
// the walk.
template <class Call>
void GameObject::ForEachListener(uint8_t bit, const uint64_t& listeners, Call&& call) {
  // By index: a callback may add components, which then hear the next contact.
  const size_t count = _components.size();
  // The masks cover 64 components, so a longer list is tested one by one, with its size read again
  // in case a callback shortened it.
  if (count > kListenerBits) {
    for (size_t i = 0; i < count && i < _components.size() && _activeInHierarchy; ++i) {
      Component& component = *_components[i];
      if (component._phases & bit) call(component);
    }
    return;
  }
  // The bits follow the list as callbacks change it, so the next one after i is what a walk of
  // every component would find next.
  const uint64_t before = count == kListenerBits ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
  // With 3 components and listeners 0b101, i = 0 calls component 0, then i = 1 leaves 0b100 and
  // jumps to component 2. A full list of 64 gets its own mask above, as shifting by 64 is
  // undefined.
  for (size_t i = 0; i < count && _activeInHierarchy; ++i) {
    const uint64_t left = listeners & before & (~uint64_t{0} << i);
    if (left == 0) return;
    i = static_cast<size_t>(std::countr_zero(left));
    call(*_components[i]);
  }
}

void GameObject::SendCollisionEnter2D(const Collision2D& collision) {
  ForEachListener(Component::kCollisionBit, _collisionListeners,
                  [&collision](Component& component) { component.OnCollisionEnter2D(collision); });
}

void GameObject::SendTriggerEnter2D(Collider2D& other) {
  ForEachListener(Component::kTriggerBit, _triggerListeners,
                  [&other](Component& component) { component.OnTriggerEnter2D(other); });
}

}  // namespace vellomar
