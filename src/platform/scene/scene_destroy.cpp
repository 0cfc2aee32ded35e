#include <algorithm>
#include <unordered_set>

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "platform/scene/scene.h"

namespace vellomar {

bool Scene::IsDoomed(const GameObject& object) { return object.destroyed(); }

void Scene::Destroy(GameObject& object) {
  if (IsDoomed(object)) return;
  object._destroyQueued = true;
  _pendingObjects.push_back(&object);
}

void Scene::Destroy(Component& component) {
  VM_FAIL_COND_MSG(dynamic_cast<Transform*>(&component) != nullptr,
                   "A Transform can't be destroyed without its object: " + component.gameObject().name());
  if (component._destroyQueued || IsDoomed(*component._gameObject)) return;
  component._destroyQueued = true;
  _pendingComponents.push_back(&component);
}

void Scene::DestroyImmediate(GameObject& object) {
  if (object._destroyQueued &&
      std::find(_pendingObjects.begin(), _pendingObjects.end(), &object) == _pendingObjects.end())
    return;  // already being torn down
  std::erase(_pendingObjects, &object);
  object._destroyQueued = true;
  DestroyTree(object);
}

void Scene::FlushDestroys() {
  // Callbacks of the destroyed may destroy more; those go in the same flush.
  while (!_pendingObjects.empty() || !_pendingComponents.empty()) {
    const std::vector<Component*> components = std::move(_pendingComponents);
    _pendingComponents.clear();
    for (Component* component : components) {
      // A component whose object goes too is torn down with it.
      const Transform* parent = component->_gameObject->_transform->parent();
      if (component->_gameObject->_destroyQueued || (parent != nullptr && IsDoomed(parent->gameObject())))
        continue;
      TearDownComponent(*component);
    }
    const std::vector<GameObject*> objects = std::move(_pendingObjects);
    _pendingObjects.clear();
    // Topmost first: an object queued below another queued one goes with that one.
    std::vector<GameObject*> tops;
    for (GameObject* object : objects) {
      const Transform* parent = object->_transform->parent();
      if (parent == nullptr || !IsDoomed(parent->gameObject())) tops.push_back(object);
    }
    for (GameObject* object : tops) DestroyTree(*object);
  }
}

void Scene::TearDownComponent(Component& component) {
  GameObject& object = *component._gameObject;
  Disable(component);
  if (component._awoken) component.OnDestroy();
  const auto it =
      std::find_if(object._components.begin(), object._components.end(),
                   [&component](const std::unique_ptr<Component>& c) { return c.get() == &component; });
  if (it != object._components.end()) {
    object._components.erase(it);
    object.NoteComponentsChanged();
  }
}

void Scene::DestroyTree(GameObject& root) {
  std::vector<GameObject*> subtree;
  auto collect = [&subtree](GameObject& object) {
    object._destroyQueued = true;
    object._tearingDown = true;
    subtree.push_back(&object);
    return true;
  };
  VisitTree(*root._transform, collect);
  // Every OnDisable of the subtree first, parents first, then every OnDestroy.
  for (GameObject* object : subtree) {
    if (!object->_activeInHierarchy) continue;
    object->_activeInHierarchy = false;
    for (size_t i = 0; i < object->_components.size(); ++i) Disable(*object->_components[i]);
  }
  for (GameObject* object : subtree)
    for (size_t i = 0; i < object->_components.size(); ++i) {
      Component& component = *object->_components[i];
      if (!component._awoken || component._destroyQueued) continue;
      component._destroyQueued = true;
      component.OnDestroy();
    }
  // The callbacks may have added children (made inactive, under an inactive parent) or taken
  // some out: free what the subtree holds now.
  subtree.clear();
  VisitTree(*root._transform, collect);
  // Detach from the (surviving) parent, then free children before parents.
  if (Transform* parent = root._transform->_parent) {
    std::erase(parent->_children, root._transform);
  } else {
    std::erase(_roots, root._transform);
  }
  // Nothing queued may point into the freed subtree.
  if (!_pendingComponents.empty() || !_pendingObjects.empty()) {
    const std::unordered_set<const GameObject*> doomed(subtree.begin(), subtree.end());
    std::erase_if(_pendingComponents,
                  [&doomed](const Component* c) { return doomed.contains(c->_gameObject); });
    std::erase_if(_pendingObjects, [&doomed](const GameObject* o) { return doomed.contains(o); });
  }
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) FreeTree(**it);
}

// Frees one object whose children are already gone.
void Scene::FreeTree(GameObject& object) {
  for (const auto& component : object._components) {
    Disable(*component);  // in case a callback re-enabled it during teardown
    _startQueue.Remove(*component);
  }
  const int index = object._index;
  if (index < 0) return;
  const auto last = static_cast<int>(_objects.size()) - 1;
  if (index != last) {
    _objects[static_cast<size_t>(index)] = std::move(_objects.back());
    _objects[static_cast<size_t>(index)]->_index = index;
  }
  _objects.pop_back();
}

void Scene::Unload() {
  const std::vector<Transform*> roots = _roots;
  for (Transform* root : roots)
    if (!root->gameObject()._survivesSceneLoad) DestroyImmediate(root->gameObject());
}

void Scene::DestroyAll() {
  Unload();
  const std::vector<Transform*> roots = _roots;
  for (Transform* root : roots) DestroyImmediate(root->gameObject());
  _pendingObjects.clear();
  _pendingComponents.clear();
}

}  // namespace vellomar
