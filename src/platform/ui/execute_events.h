#pragma once

#include <vector>

#include "platform/scene/game_object.h"

namespace vellomar {

// Calls `send(handler)` on every active and enabled component of `target` implementing
// `THandler`, in component order; false when none took it.
template <class THandler, class F>
bool ExecuteEvent(GameObject* target, F&& send) {
  if (target == nullptr || target->destroyed()) return false;
  bool handled = false;
  // Listed first, so components added by a handler do not take this event.
  for (THandler* handler : target->GetComponents<THandler>()) {
    auto* component = dynamic_cast<Component*>(handler);
    if (component == nullptr || !component->isActiveAndEnabled()) continue;
    send(*handler);
    handled = true;
  }
  return handled;
}

// The first object from `start` up the parent chain with an active and enabled `THandler`.
template <class THandler>
GameObject* FindEventHandler(GameObject* start) {
  for (Transform* at = start ? &start->transform() : nullptr; at != nullptr; at = at->parent()) {
    for (THandler* handler : at->gameObject().GetComponents<THandler>()) {
      auto* component = dynamic_cast<Component*>(handler);
      if (component != nullptr && component->isActiveAndEnabled()) return &at->gameObject();
    }
  }
  return nullptr;
}

}  // namespace vellomar
