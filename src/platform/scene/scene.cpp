/*
 * Creates objects and components, and turns changes of activity or parent into component
 * callbacks. RefreshActive is the hub: creating, switching and reparenting an object all lead
 * there, and it calls AwakeAndEnable or Disable down the subtree. A newly enabled component that
 * takes Start waits in _startQueue until RunStarts calls it, then joins the fixed, update and late
 * lists named by its phase bits. Frame systems sit in a separate list sorted by order, walked by
 * index.
 */
#include "platform/scene/scene.h"

#include <algorithm>
#include <cstdlib>

#include "framework/core/log.h"
#include "platform/scene/frame_system.h"

namespace vellomar {

Scene::Scene() {
  if (_active == nullptr) _active = this;
}

Scene::~Scene() {
  // Objects go before the systems, because their OnDisable and OnDestroy run here and may still
  // use one. _active is cleared last, so Active() keeps working in those callbacks.
  DestroyAll();
  // Systems may reach each other while they go: newest first.
  while (!_systems.empty()) _systems.pop_back();
  if (_active == this) _active = nullptr;
}

Scene& Scene::Active() {
  if (_active == nullptr) {
    Log::Error("No active scene");
    std::abort();
  }
  return *_active;
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  return CreateObject(std::move(name), std::make_unique<Transform>(), parent);
}

GameObject& Scene::CreateObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent) {
  GameObject& object = NewObject(std::move(name), std::move(transform), parent);
  // The object is still inactive in the hierarchy, so this is the step that wakes it. Under an
  // inactive parent nothing runs until that parent is activated.
  RefreshActive(object);
  return object;
}

// An object linked into the hierarchy, not yet active in it: no callback has run.
GameObject& Scene::NewObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent) {
  auto owned = std::make_unique<GameObject>(GameObject::Key{}, *this, std::move(name));
  GameObject& object = *owned;
  // The object's own place in _objects, which lets FreeTree fill the gap with the last object
  // instead of searching.
  object._index = static_cast<int>(_objects.size());
  _objects.push_back(std::move(owned));
  object._transform = transform.get();
  transform->_gameObject = &object;
  transform->_transform = transform.get();
  // The transform has to be component 0: CloneTree clones it separately and copies the rest from
  // index 1.
  object._components.push_back(std::move(transform));
  object.NoteComponentsChanged();
  Link(*object._transform, parent);
  return object;
}

// ---- lifecycle ---------------------------------------------------------------------------

void Scene::AttachComponent(GameObject& object, std::unique_ptr<Component> component) {
  Component& added = *component;
  // Both back pointers must be set before AwakeAndEnable, which reads _gameObject and may run
  // Awake at once.
  added._gameObject = &object;
  added._transform = object._transform;
  object._components.push_back(std::move(component));
  object.NoteComponentsChanged();
  if (object._activeInHierarchy) AwakeAndEnable(added);
}

// Awake runs once in a component's life, OnEnable once for each time it becomes enabled. A
// disabled component on an active object is still awoken, since _enabled is looked at only after
// Awake.
void Scene::AwakeAndEnable(Component& component) {
  GameObject& object = *component._gameObject;
  if (!component._awoken) {
    component._awoken = true;
    component.Awake();
  }
  // Awake may have deactivated the object, disabled the component or queued its destruction, so
  // the state is read again. _enabledCalled catches a nested call that already ran OnEnable.
  if (!object._activeInHierarchy || !component._enabled || component._enabledCalled ||
      component._destroyQueued)
    return;
  // Set before OnEnable, so a Disable from inside that callback takes effect.
  component._enabledCalled = true;
  if (!component._started && (component._phases & Component::Bit(Component::StartPhase)))
    _startQueue.Add(component);
  // A component that started earlier rejoins its lists here; one still waiting for Start is added
  // by RunStarts.
  if (component._started) JoinPhaseLists(component);
  component.OnEnable();
}

// Does nothing unless the component was enabled through AwakeAndEnable, so each OnDisable answers
// one OnEnable. _started is kept, so enabling again brings no second Start.
void Scene::Disable(Component& component) {
  if (!component._enabledCalled) return;
  component._enabledCalled = false;
  _startQueue.Remove(component);
  _fixedUpdate.Remove(component);
  _update.Remove(component);
  _lateUpdate.Remove(component);
  component.OnDisable();
}

void Scene::SetComponentEnabled(Component& component, bool enabled) {
  if (component._enabled == enabled) return;
  component._enabled = enabled;
  if (enabled) {
    // On an inactive object only the flag changes; RefreshActive applies it when the object
    // becomes active.
    if (component._gameObject->_activeInHierarchy) AwakeAndEnable(component);
  } else {
    Disable(component);
  }
}

void Scene::SetObjectActive(GameObject& object, bool active) {
  if (object._activeSelf == active) return;
  object._activeSelf = active;
  RefreshActive(object);
}

// Brings the subtree's activeInHierarchy in line with activeSelf and the parents, running the
// callbacks on the way. Callbacks may change activity again; each step re-checks the state.
void Scene::RefreshActive(GameObject& object) {
  const Transform* parent = object._transform->parent();
  // _tearingDown keeps callbacks run by DestroyTree from waking the object again.
  const bool active = object._activeSelf && !object._tearingDown &&
                      (parent == nullptr || parent->gameObject()._activeInHierarchy);
  if (active == object._activeInHierarchy) return;
  // Set before the callbacks, because AwakeAndEnable and nested calls of this method read it.
  object._activeInHierarchy = active;
  // The size is read on each turn because a callback may add components. One already enabled by
  // AttachComponent is passed over through _enabledCalled.
  for (size_t i = 0; i < object._components.size(); ++i) {
    // A nested call has flipped the object and dealt with its components, so this older walk
    // stops.
    if (object._activeInHierarchy != active) return;
    Component& component = *object._components[i];
    if (active) {
      AwakeAndEnable(component);
    } else {
      Disable(component);
    }
  }
  // A copy: a callback may reparent children. Children are never freed before the frame ends.
  const std::vector<Transform*> children = object._transform->children();
  for (Transform* child : children) {
    if (object._activeInHierarchy != active) return;
    // A child moved elsewhere by a callback was refreshed by its own AfterReparent.
    if (child->parent() == object._transform) RefreshActive(child->gameObject());
  }
}

void Scene::Reparent(Transform& transform, Transform* parent) {
  if (Transform* old = transform._parent) {
    std::erase(old->_children, &transform);
  } else {
    std::erase(_roots, &transform);
  }
  Link(transform, parent);
}

// Appends, so a new or moved transform becomes the last sibling. It must not be in another list:
// Reparent takes it out first.
void Scene::Link(Transform& transform, Transform* parent) {
  transform._parent = parent;
  if (parent != nullptr) {
    parent->_children.push_back(&transform);
  } else {
    _roots.push_back(&transform);
  }
}

// Layout first (a UI rectangle re-reads its parent), then the activity the new parent gives.
void Scene::AfterReparent(Transform& transform) {
  auto notify = [](GameObject& visited) {
    for (size_t i = 0; i < visited._components.size(); ++i)
      visited._components[i]->OnTransformParentChanged();
    return true;
  };
  VisitTree(transform, notify);
  RefreshActive(transform.gameObject());
}

// ---- per-frame walks ---------------------------------------------------------------------

void Scene::RunStarts() {
  // Starts may enable further components; they start in the same pass.
  while (_startQueue.size() > 0) {
    _startQueue.Walk([this](Component& component) {
      // Taken off before the checks, since the outer loop runs until the queue is empty.
      _startQueue.Remove(component);
      if (component._started || !component._enabledCalled) return;
      // Set before Start, so disabling and enabling again inside it does not queue a second Start.
      component._started = true;
      component.Start();
      // If Start disabled the component, it joins the lists later, through AwakeAndEnable.
      if (component._enabledCalled) JoinPhaseLists(component);
    });
  }
}

void Scene::JoinPhaseLists(Component& component) {
  if (component._phases & Component::Bit(Component::FixedPhase)) _fixedUpdate.Add(component);
  if (component._phases & Component::Bit(Component::UpdatePhase)) _update.Add(component);
  if (component._phases & Component::Bit(Component::LatePhase)) _lateUpdate.Add(component);
}

void Scene::RunFixedUpdate() {
  _fixedUpdate.Walk([](Component& c) { c.FixedUpdate(); });
}

void Scene::RunUpdate() {
  _update.Walk([](Component& c) { c.Update(); });
}

void Scene::RunLateUpdate() {
  _lateUpdate.Walk([](Component& c) { c.LateUpdate(); });
}

// ---- frame systems -----------------------------------------------------------------------

void Scene::AddFrameSystem(IFrameSystem& system, FrameOrder slot) {
  const int order = static_cast<int>(slot);
  for (const FrameSystemEntry& entry : _frameSystems)
    if (entry.system == &system) return;
  // Finds the first entry with a larger order, so equal orders keep the order of adding. With 10,
  // 20, 20, 30 in the list, a new 20 goes in just before 30.
  const auto at =
      std::upper_bound(_frameSystems.begin(), _frameSystems.end(), order,
                       [](int value, const FrameSystemEntry& entry) { return value < entry.order; });
  _frameSystems.insert(at, FrameSystemEntry{&system, order});
}

void Scene::RemoveFrameSystem(IFrameSystem& system) {
  for (FrameSystemEntry& entry : _frameSystems) {
    if (entry.system != &system) continue;
    // During a walk the entry is only blanked: erasing it would shift later entries down and the
    // walk would skip one.
    if (_frameSystemWalks > 0) {
      entry.system = nullptr;
      _frameSystemHoles = true;
    } else {
      std::erase_if(_frameSystems, [&system](const FrameSystemEntry& e) { return e.system == &system; });
    }
    return;
  }
}

template <class F>
void Scene::ForEachFrameSystem(F&& call) {
  ++_frameSystemWalks;
  const size_t count = _frameSystems.size();
  for (size_t i = 0; i < count && i < _frameSystems.size(); ++i)
    if (IFrameSystem* system = _frameSystems[i].system) call(*system);
  --_frameSystemWalks;
  // Walks can nest, so only the outermost one erases the blanked entries; an inner one would move
  // entries under the outer index.
  if (_frameSystemWalks == 0 && _frameSystemHoles) {
    std::erase_if(_frameSystems, [](const FrameSystemEntry& e) { return e.system == nullptr; });
    _frameSystemHoles = false;
  }
}

void Scene::RunFrameSystemsFixedStep(float fixedDeltaTime) {
  ForEachFrameSystem([fixedDeltaTime](IFrameSystem& s) { s.FixedStep(fixedDeltaTime); });
}
void Scene::RunFrameSystemsAfterFixedStep() {
  ForEachFrameSystem([](IFrameSystem& s) { s.AfterFixedStep(); });
}
void Scene::RunFrameSystemsPreUpdate() {
  ForEachFrameSystem([](IFrameSystem& s) { s.PreUpdate(); });
}
void Scene::RunFrameSystemsPostUpdate() {
  ForEachFrameSystem([](IFrameSystem& s) { s.PostUpdate(); });
}
void Scene::RunFrameSystemsPostLateUpdate() {
  ForEachFrameSystem([](IFrameSystem& s) { s.PostLateUpdate(); });
}
void Scene::RunFrameSystemsEndOfFrame() {
  ForEachFrameSystem([](IFrameSystem& s) { s.EndOfFrame(); });
}

// ---- finding -----------------------------------------------------------------------------

GameObject* Scene::Find(std::string_view pathOrName, bool includeInactive) const {
  // "/a/b/c" gives fromRoot with first "a" and rest "b/c"; plain "a" leaves rest empty.
  const bool fromRoot = !pathOrName.empty() && pathOrName.front() == '/';
  if (fromRoot) pathOrName.remove_prefix(1);
  const size_t slash = pathOrName.find('/');
  const std::string_view first = pathOrName.substr(0, slash);
  const std::string_view rest =
      slash == std::string_view::npos ? std::string_view{} : pathOrName.substr(slash + 1);
  // Reached for "", "/" and "//a", which name no first object.
  if (first.empty()) return nullptr;
  GameObject* found = nullptr;
  auto visit = [&](GameObject& object) {
    // Returning false skips only the children, so later siblings are still visited and have to be
    // turned away here.
    if (found != nullptr) return false;
    if (object._name == first) {
      GameObject* candidate = &object;
      if (!rest.empty()) {
        Transform* below = object._transform->Find(rest);
        candidate = below ? &below->gameObject() : nullptr;
      }
      // A matching first name is not final. If the rest of the path is missing below it, or the
      // end object is inactive, the search goes on to the next match.
      if (candidate != nullptr && (includeInactive || candidate->_activeInHierarchy)) {
        found = candidate;
        return false;
      }
    }
    // For a rooted path this stops the visit at the roots themselves; otherwise it goes on below.
    return !fromRoot;
  };
  for (const Transform* root : _roots) {
    VisitTree(*root, visit);
    if (found != nullptr) break;
  }
  return found;
}

}  // namespace vellomar
