#pragma once

#include "platform/scene/game_object.h"

namespace vellomar {

// Calls `send(handler)` on every active and enabled component of `target` implementing
// `THandler`, in component order; false when none took it.
template <class THandler, class F>
bool ExecuteEvent(GameObject* target, F&& send) {
  if (target == nullptr || target->destroyed()) return false;
  bool handled = false;
  // Components added by a handler come after the count taken here, so they do not take this
  // event; destroying waits for the end of the frame. Walked in place: an event every frame of a
  // drag allocates nothing.
  const int count = target->componentCount();
  for (int i = 0; i < count; ++i) {
    Component& component = target->GetComponentAt(i);
    auto* handler = dynamic_cast<THandler*>(&component);
    if (handler == nullptr || !component.isActiveAndEnabled()) continue;
    send(*handler);
    handled = true;
  }
  return handled;
}

// The first object from `start` up the parent chain with an active and enabled `THandler`.
template <class THandler>
GameObject* FindEventHandler(GameObject* start) {
  for (Transform* at = start ? &start->transform() : nullptr; at != nullptr; at = at->parent()) {
    GameObject& object = at->gameObject();
    for (int i = 0; i < object.componentCount(); ++i) {
      Component& component = object.GetComponentAt(i);
      if (dynamic_cast<THandler*>(&component) != nullptr && component.isActiveAndEnabled()) return &object;
    }
  }
  return nullptr;
}

}  // namespace vellomar
