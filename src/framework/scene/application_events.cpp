/*
 * Announces focus, pause and quit to a scene's components: the listeners are gathered first, then
 * called one by one.
 */
#include "framework/scene/application_events.h"

#include "platform/scene/scene.h"

namespace vellomar {
namespace {

template <class F>
void ForEachListener(Scene& scene, F&& call) {
  // Complete before the first call, so components that a listener adds during the pass are not
  // called in it.
  std::vector<Component*> listeners;
  for (Component* component : scene.FindObjectsOfType<Component>(true)) {
    // IApplicationEvents is unrelated to Component, so the object's runtime type decides.
    if (dynamic_cast<IApplicationEvents*>(component) != nullptr) listeners.push_back(component);
  }
  for (Component* component : listeners) call(*dynamic_cast<IApplicationEvents*>(component));
}

}  // namespace

void SendApplicationFocus(Scene& scene, bool focus) {
  ForEachListener(scene, [focus](IApplicationEvents& listener) { listener.OnApplicationFocus(focus); });
}

void SendApplicationPause(Scene& scene, bool pause) {
  ForEachListener(scene, [pause](IApplicationEvents& listener) { listener.OnApplicationPause(pause); });
}

void SendApplicationQuit(Scene& scene) {
  ForEachListener(scene, [](IApplicationEvents& listener) { listener.OnApplicationQuit(); });
}

}  // namespace vellomar
