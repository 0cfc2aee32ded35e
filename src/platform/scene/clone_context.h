#pragma once

#include <type_traits>
#include <unordered_map>

#include "platform/scene/component.h"
#include "platform/scene/fwd.h"

namespace vellomar {

// Original → copy for every object and component of a subtree being cloned. A reference into
// the subtree maps to its copy; a reference to anything outside maps to itself.
class CloneContext {
 public:
  void Add(const GameObject& original, GameObject& copy) { _objects[&original] = &copy; }
  void Add(const Component& original, Component& copy) { _components[&original] = &copy; }

  // The copy of `original`, or nullptr when it lies outside the cloned subtree.
  GameObject* CopyOf(const GameObject& original) const;
  Component* CopyOf(const Component& original) const;

  GameObject* Map(GameObject* reference) const {
    GameObject* copy = reference ? CopyOf(*reference) : nullptr;
    return copy ? copy : reference;
  }
  template <class T>
  requires std::is_base_of_v<Component, T> T* Map(T* reference) const {
    Component* copy = reference ? CopyOf(static_cast<const Component&>(*reference)) : nullptr;
    return copy ? static_cast<T*>(copy) : reference;
  }
  // In place: `context.Remap(_target);`.
  template <class T>
  void Remap(T*& reference) const {
    reference = Map(reference);
  }

 private:
  std::unordered_map<const GameObject*, GameObject*> _objects;
  std::unordered_map<const Component*, Component*> _components;
};

inline GameObject* CloneContext::CopyOf(const GameObject& original) const {
  const auto it = _objects.find(&original);
  return it == _objects.end() ? nullptr : it->second;
}

inline Component* CloneContext::CopyOf(const Component& original) const {
  const auto it = _components.find(&original);
  return it == _components.end() ? nullptr : it->second;
}

}  // namespace vellomar
