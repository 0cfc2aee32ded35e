/*
 * Gives components their link to the scene, and the default behaviour of callbacks and cloning for
 * types that override neither.
 */
#include "platform/scene/component.h"

#include <typeinfo>

#include "framework/core/log.h"
#include "framework/core/type_name.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace vellomar {

Scene& Component::scene() const { return _gameObject->scene(); }

void Component::SetEnabled(bool enabled) {
  // Not attached yet, so the flag is just stored and no scene is involved.
  if (_gameObject == nullptr) {
    _enabled = enabled;
    return;
  }
  _gameObject->scene().SetComponentEnabled(*this, enabled);
}

bool Component::destroyed() const {
  return _destroyQueued || (_gameObject != nullptr && _gameObject->destroyed());
}

void Component::OnCollisionEnter2D(const Collision2D&) {}
void Component::OnTriggerEnter2D(Collider2D&) {}

std::unique_ptr<Component> Component::Clone() const {
  Log::Error("Component " + TypeName() + " can't be cloned: derive it through Cloneable<>");
  return nullptr;
}

void Component::RemapReferences(const CloneContext&) {}

std::string Component::TypeName() const {
  std::string result = DemangledName(typeid(*this));
  constexpr std::string_view kNamespace = "vellomar::";
  // Searching from position 0 matches a leading prefix alone: vellomar::Ball becomes Ball, while
  // the same text inside template arguments stays.
  if (result.rfind(kNamespace, 0) == 0) result.erase(0, kNamespace.size());
  return result;
}

}  // namespace vellomar
