/*
 * Switches a list of linked objects on whenever the component is enabled, passing over empty
 * entries, and redirects the links when it is cloned.
 */
#include "game/screens/ui_turn_on_helper.h"

#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"

namespace vellomar {

void UITurnOnHelper::OnEnable() {
  for (GameObject* object : turnOnInEnable) {
    if (object != nullptr) object->SetActive(true);
  }
}

void UITurnOnHelper::RemapReferences(const CloneContext& context) {
  for (GameObject*& object : turnOnInEnable) context.Remap(object);
}

}  // namespace vellomar
