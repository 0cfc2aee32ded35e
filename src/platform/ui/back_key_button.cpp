/*
 * Registers the object with the scene's EventSystem while enabled, remembering that system so
 * OnDisable removes it from the same one.
 */
#include "platform/ui/back_key_button.h"

#include "platform/scene/scene.h"
#include "platform/ui/event_system.h"

namespace vellomar {

void BackKeyButton::OnEnable() {
  _events = scene().GetSystem<EventSystem>();
  if (_events != nullptr) _events->AddBackButton(gameObject());
}

void BackKeyButton::OnDisable() {
  if (_events != nullptr) _events->RemoveBackButton(gameObject());
  _events = nullptr;
}

}  // namespace vellomar
