/*
 * Copies a subtree in passes: CloneTree builds objects and components, RemapTree redirects their
 * references, and RefreshActive wakes the result. CloneContext carries the pairs of original and
 * copy from the first pass to the second. Placement is settled before anything wakes, so Awake and
 * OnEnable see the final transform.
 */
#include "framework/core/log.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/scene.h"

namespace vellomar {

GameObject& Scene::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  CloneContext context;
  GameObject& copy = CloneTree(original, parent, context);
  Transform& placed = *copy._transform;
  if (worldPositionStays) {
    const Transform& from = *original._transform;
    // Works out local values against the new parent, which CloneTree has already linked.
    placed.PlaceInWorld(from.position(), from.rotation(), from.lossyScale());
  }
  // Only the transform hears of its new parent: the copy's other components are not awake yet.
  if (parent != original._transform->parent()) placed.OnTransformParentChanged();
  RemapTree(copy, context);
  // Nothing wakes if the copied activeSelf is off or the new parent is inactive.
  RefreshActive(copy);
  return copy;
}

// Builds the copy of the subtree inactive in the hierarchy, so no callback runs before every
// reference can be remapped.
GameObject& Scene::CloneTree(const GameObject& original, Transform* parent, CloneContext& context) {
  std::unique_ptr<Component> cloned = original._transform->Clone();
  // Clone returns a Component, so ownership is released and taken up again as the Transform that
  // NewObject needs.
  std::unique_ptr<Transform> transform(static_cast<Transform*>(cloned.release()));
  GameObject& copy = NewObject(original._name, std::move(transform), parent);
  copy._tag = original._tag;
  copy._layer = original._layer;
  copy._hidden = original._hidden;
  // Only the object's own switch is copied; activeInHierarchy stays false until RefreshActive.
  copy._activeSelf = original._activeSelf;
  context.Add(original, copy);
  context.Add(*original._transform, *copy._transform);
  // Component 0 is the transform, already cloned above.
  for (size_t i = 1; i < original._components.size(); ++i) {
    const Component& component = *original._components[i];
    if (component._destroyQueued) continue;
    std::unique_ptr<Component> componentCopy = component.Clone();
    if (!componentCopy) continue;  // Clone() logged why
    componentCopy->_gameObject = &copy;
    componentCopy->_transform = copy._transform;
    context.Add(component, *componentCopy);
    copy._components.push_back(std::move(componentCopy));
  }
  copy.NoteComponentsChanged();
  for (const Transform* child : original._transform->children()) {
    // A child waiting for destruction is left out with everything below it.
    if (child->gameObject()._destroyQueued) continue;
    CloneTree(child->gameObject(), copy._transform, context);
  }
  return copy;
}

void Scene::RemapTree(GameObject& copy, const CloneContext& context) {
  auto remap = [&context](GameObject& object) {
    for (size_t i = 0; i < object._components.size(); ++i) object._components[i]->RemapReferences(context);
    return true;
  };
  VisitTree(*copy._transform, remap);
}

}  // namespace vellomar
