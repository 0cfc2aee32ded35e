#pragma once

#include "platform/scene/component.h"

namespace vellomar {

class EventSystem;

// Makes the button on its object the back key's (Escape, a controller's B) while it is active:
// of those active, the last activated is pressed, as if submitted, so a popup's close button
// goes before the back button of the screen under it. With none, the key reaches
// EventSystem::OnBack.
class BackKeyButton final : public Cloneable<BackKeyButton> {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  EventSystem* _events = nullptr;
};

}  // namespace vellomar
