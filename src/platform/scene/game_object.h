#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/fwd.h"
#include "platform/scene/transform.h"

namespace vellomar {

// A named object of the scene: a Transform (always the first component) and an ordered list of
// owned components. Objects are made, cloned and destroyed through their Scene.
class GameObject {
 public:
  // Only the scene can make the key, so objects are only made through it.
  class Key {
    friend class Scene;
    Key() = default;
  };
  GameObject(Key, Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  int layer() const { return _layer; }
  // 0..31; anything else is refused with a log line.
  void SetLayer(int layer);

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  Transform& transform() const { return *_transform; }
  Scene& scene() const { return _scene; }

  // Not listed by tools; the object stays in the scene and is found like any other.
  bool hidden() const { return _hidden; }
  void SetHidden(bool hidden) { _hidden = hidden; }
  // Kept by Scene::Unload. Applies to root objects (and their subtrees); logged for a child.
  bool survivesSceneLoad() const { return _survivesSceneLoad; }
  void SetSurvivesSceneLoad(bool survives);
  // True from the Destroy request of this object or an ancestor until it is gone.
  bool destroyed() const;

  // Adds a component; on an active object its Awake and OnEnable run before this returns.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    static_assert(!std::is_base_of_v<Transform, T>, "an object has one Transform, made with it");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->_phases = Component::PhasesOf<T>();
    component->_typeKey = Component::TypeKeyOf<T>();
    T& result = *component;
    Attach(std::move(component));
    return result;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& component : _components)
      if (T* typed = As<T>(*component)) return typed;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> result;
    ForEachComponent<T>([&result](T& component) { result.push_back(&component); });
    return result;
  }
  // Calls `visit(component)` for each component that is a T, in order, without building a list
  // (what a per-frame walk uses). Components added meanwhile are visited too.
  template <class T, class F>
  void ForEachComponent(F&& visit) const {
    for (size_t i = 0; i < _components.size(); ++i)
      if (T* typed = As<T>(*_components[i])) visit(*typed);
  }
  // This object first, then its descendants depth first in sibling order. Without
  // includeInactive, objects inactive in the hierarchy are skipped.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object first, then up the parent chain.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  int componentCount() const { return static_cast<int>(_components.size()); }
  Component& GetComponentAt(int index) const { return *_components.at(static_cast<size_t>(index)); }

  // Physics dispatch: to every component, when the object is still active in the hierarchy.
  void SendCollisionEnter2D(const Collision2D& collision);
  void SendTriggerEnter2D(Collider2D& other);

 private:
  friend class Scene;
  friend class Transform;

  void Attach(std::unique_ptr<Component> component);
  // The component as a T, or nullptr. An object of a final type is exactly that type, so its
  // recorded type answers without a cast (a cast fails slowly, comparing type names).
  template <class T>
  static T* As(Component& component) {
    if constexpr (std::is_final_v<T>) {
      if (component._typeKey == Component::TypeKeyOf<T>()) return static_cast<T*>(&component);
      if (component._typeKey != nullptr) return nullptr;
    }
    return dynamic_cast<T*>(&component);
  }
  // Called by the scene whenever the component list changes.
  void NoteComponentsChanged();
  // Calls `call(component)` for each component whose phases hold `bit`, in order, while the
  // object stays active; components added meanwhile wait for the next call.
  template <class Call>
  void ForEachListener(uint8_t bit, const uint64_t& listeners, Call&& call);
  template <class T, class F>
  static bool VisitDown(const GameObject& object, bool includeInactive, F& visit);

  Scene& _scene;
  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _hidden = false;
  bool _survivesSceneLoad = false;
  bool _destroyQueued = false;
  bool _tearingDown = false;  // in its OnDisable/OnDestroy pass: never active again
  int _index = -1;            // slot in the scene's object list
  Transform* _transform = nullptr;
  std::vector<std::unique_ptr<Component>> _components;
  // Bit i set when component i hears collisions (triggers): a contact reads only those
  // components, not every one of the object. Kept for the first kListenerBits components.
  static constexpr size_t kListenerBits = 64;
  uint64_t _collisionListeners = 0;
  uint64_t _triggerListeners = 0;
};

// Visits the subtree parent first; stops when `visit` returns true.
template <class T, class F>
bool GameObject::VisitDown(const GameObject& object, bool includeInactive, F& visit) {
  if (!includeInactive && !object._activeInHierarchy) return false;
  for (const auto& component : object._components)
    if (auto* typed = dynamic_cast<T*>(component.get()))
      if (visit(*typed)) return true;
  for (const Transform* child : object._transform->children())
    if (VisitDown<T>(child->gameObject(), includeInactive, visit)) return true;
  return false;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  auto visit = [&found](T& component) {
    found = &component;
    return true;
  };
  VisitDown<T>(*this, includeInactive, visit);
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  auto visit = [&found](T& component) {
    found.push_back(&component);
    return false;
  };
  VisitDown<T>(*this, includeInactive, visit);
  return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* at = _transform; at != nullptr; at = at->parent()) {
    const GameObject& object = at->gameObject();
    if (!includeInactive && !object._activeInHierarchy) continue;
    if (T* found = object.GetComponent<T>()) return found;
  }
  return nullptr;
}

}  // namespace vellomar
