#include "platform/scene/game_object.h"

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
  _survivesSceneLoad = survives;
}

bool GameObject::destroyed() const {
  for (const Transform* at = _transform; at != nullptr; at = at->parent())
    if (at->gameObject()._destroyQueued) return true;
  return false;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  _scene.AttachComponent(*this, std::move(component));
}

void GameObject::SendCollisionEnter2D(const Collision2D& collision) {
  // By index: a callback may add components, which then hear the next contact.
  const size_t count = _components.size();
  for (size_t i = 0; i < count && i < _components.size() && _activeInHierarchy; ++i) {
    Component& component = *_components[i];
    if (component._phases & Component::kCollisionBit) component.OnCollisionEnter2D(collision);
  }
}

void GameObject::SendTriggerEnter2D(Collider2D& other) {
  const size_t count = _components.size();
  for (size_t i = 0; i < count && i < _components.size() && _activeInHierarchy; ++i) {
    Component& component = *_components[i];
    if (component._phases & Component::kTriggerBit) component.OnTriggerEnter2D(other);
  }
}

}  // namespace vellomar
