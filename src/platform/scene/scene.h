#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/component_list.h"
#include "platform/scene/frame_order.h"
#include "platform/scene/fwd.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace vellomar {

// Owns every object of the running game, its per-scene systems (physics world, draw lists, UI
// event system) and the per-frame component lists the frame loop walks.
//
// Destroy is deferred to the end of the frame, so references stay valid for the rest of it.
// Hierarchy order is the root list in creation order (see Transform's sibling index), each
// subtree parent first, children in sibling order.
class Scene {
 public:
  // The first scene made becomes the active one.
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The active scene; there must be one (a missing scene is a programmer's error and aborts).
  static Scene& Active();
  static bool HasActive() { return _active != nullptr; }
  void MakeActive() { _active = this; }

  // A new active object under `parent` (a root when null). Its Transform is a plain Transform;
  // CreateObjectWith<RectTransform> makes one with a derived transform.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  template <class TTransform, class... Args>
  GameObject& CreateObjectWith(std::string name, Transform* parent = nullptr, Args&&... args) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    return CreateObject(std::move(name), std::make_unique<TTransform>(std::forward<Args>(args)...), parent);
  }
  GameObject& CreateObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent);

  // Deferred to the end of the frame: OnDisable (if active) and OnDestroy run then, children go
  // with their parent. Repeated requests are ignored. A Transform can't be destroyed on its own.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // At once; for teardown outside the frame's walks (never from a component callback).
  void DestroyImmediate(GameObject& object);

  // Deep copy of `original`'s subtree under `parent` (a root when null). Each component copies
  // its settings; references into the subtree are remapped to the copies. With
  // worldPositionStays the copy keeps the original's world placement; without, its local values.
  // The copy is activated (Awake, OnEnable) if it is active in its new place.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr,
                          bool worldPositionStays = false);
  // Clones the object holding `original` and returns the copy's matching component.
  template <class T>
  T& Instantiate(const T& original, Transform* parent = nullptr, bool worldPositionStays = false);

  // By name anywhere (first in hierarchy order), or by path "a/b/c" whose first name is
  // matched anywhere; "/a/b" starts at a root. Without includeInactive, only objects active in
  // the hierarchy are returned.
  GameObject* Find(std::string_view pathOrName, bool includeInactive = false) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  // Visits every object in hierarchy order; `visit(GameObject&)` returning false skips the
  // object's children.
  template <class F>
  void VisitHierarchy(F&& visit) const;

  const std::vector<Transform*>& roots() const { return _roots; }
  int objectCount() const { return static_cast<int>(_objects.size()); }

  // Typed per-scene systems, one per type, destroyed after every object (reverse order of adding).
  template <class T, class... Args>
  T& AddSystem(Args&&... args);
  template <class T>
  T* GetSystem() const;

  // Frame systems the loop drives, in their FrameOrder. The scene does not own them.
  void AddFrameSystem(IFrameSystem& system, FrameOrder order);
  void RemoveFrameSystem(IFrameSystem& system);

  // Destroys at once every object that does not survive scene loads (a scene change).
  void Unload();
  // Destroys every object, survivors last (application end).
  void DestroyAll();

  // Driven by the frame loop, in this order within a frame.
  void RunStarts();
  void RunFixedUpdate();
  void RunFrameSystemsFixedStep(float fixedDeltaTime);
  void RunFrameSystemsAfterFixedStep();
  void RunFrameSystemsPreUpdate();
  void RunUpdate();
  void RunFrameSystemsPostUpdate();
  void RunLateUpdate();
  void RunFrameSystemsPostLateUpdate();
  void RunFrameSystemsEndOfFrame();
  void FlushDestroys();

  // Number of components taking each call (tests, benchmarks).
  int updateCount() const { return static_cast<int>(_update.size()); }
  int lateUpdateCount() const { return static_cast<int>(_lateUpdate.size()); }
  int fixedUpdateCount() const { return static_cast<int>(_fixedUpdate.size()); }

 private:
  friend class Component;
  friend class GameObject;
  friend class Transform;

  struct SystemHolder {
    virtual ~SystemHolder() = default;
    const void* type = nullptr;
  };
  template <class T>
  struct TypedSystem final : SystemHolder {
    template <class... Args>
    explicit TypedSystem(Args&&... args) : value(std::forward<Args>(args)...) {}
    T value;
  };
  template <class T>
  static const void* TypeKey() {
    static const char key = 0;
    return &key;
  }
  struct FrameSystemEntry {
    IFrameSystem* system;
    int order;
  };
  template <class F>
  void ForEachFrameSystem(F&& call);
  void JoinPhaseLists(Component& component);

  // Lifecycle.
  GameObject& NewObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent);
  void AttachComponent(GameObject& object, std::unique_ptr<Component> component);
  void SetObjectActive(GameObject& object, bool active);
  void SetComponentEnabled(Component& component, bool enabled);
  void RefreshActive(GameObject& object);
  void AwakeAndEnable(Component& component);
  void Disable(Component& component);
  void Reparent(Transform& transform, Transform* parent);  // links only
  void Link(Transform& transform, Transform* parent);
  void AfterReparent(Transform& transform);  // activity and callbacks
  static bool IsDoomed(const GameObject& object);
  void DestroyTree(GameObject& root);
  void TearDownComponent(Component& component);
  void FreeTree(GameObject& object);
  GameObject& CloneTree(const GameObject& original, Transform* parent, CloneContext& context);
  void RemapTree(GameObject& copy, const CloneContext& context);
  template <class F>
  static bool VisitTree(const Transform& at, F& visit);

  static inline Scene* _active = nullptr;

  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<Transform*> _roots;
  std::vector<std::unique_ptr<SystemHolder>> _systems;
  std::vector<FrameSystemEntry> _frameSystems;
  int _frameSystemWalks = 0;
  bool _frameSystemHoles = false;

  ComponentList _startQueue{Component::StartPhase};
  ComponentList _fixedUpdate{Component::FixedPhase};
  ComponentList _update{Component::UpdatePhase};
  ComponentList _lateUpdate{Component::LatePhase};

  std::vector<GameObject*> _pendingObjects;
  std::vector<Component*> _pendingComponents;
};

template <class T>
T& Scene::Instantiate(const T& original, Transform* parent, bool worldPositionStays) {
  static_assert(std::is_base_of_v<Component, T>);
  const GameObject& source = original.gameObject();
  GameObject& copy = Instantiate(source, parent, worldPositionStays);
  // The copy holds the same types in the same order, unless a component could not be cloned.
  for (int i = 0; i < source.componentCount() && i < copy.componentCount(); ++i) {
    if (&source.GetComponentAt(i) != &original) continue;
    if (auto* typed = dynamic_cast<T*>(&copy.GetComponentAt(i))) return *typed;
  }
  return *copy.GetComponent<T>();
}

template <class F>
bool Scene::VisitTree(const Transform& at, F& visit) {
  GameObject& object = at.gameObject();
  if (!visit(object)) return false;
  for (const Transform* child : at.children()) VisitTree(*child, visit);
  return true;
}

template <class F>
void Scene::VisitHierarchy(F&& visit) const {
  for (const Transform* root : _roots) VisitTree(*root, visit);
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
  for (const Transform* root : _roots)
    if (T* found = root->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> found;
  for (const Transform* root : _roots) {
    std::vector<T*> more = root->gameObject().GetComponentsInChildren<T>(includeInactive);
    found.insert(found.end(), more.begin(), more.end());
  }
  return found;
}

template <class T, class... Args>
T& Scene::AddSystem(Args&&... args) {
  if (T* existing = GetSystem<T>()) return *existing;
  auto holder = std::make_unique<TypedSystem<T>>(std::forward<Args>(args)...);
  holder->type = TypeKey<T>();
  T& result = holder->value;
  _systems.push_back(std::move(holder));
  return result;
}

template <class T>
T* Scene::GetSystem() const {
  for (const auto& holder : _systems)
    if (holder->type == TypeKey<T>()) return &static_cast<TypedSystem<T>*>(holder.get())->value;
  return nullptr;
}

}  // namespace vellomar
