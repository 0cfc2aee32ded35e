#pragma once

#include "platform/scene/fwd.h"

namespace vellomar {

// Components that react to the application's own events (focus, pause, quit) implement this;
// the program's loop announces the events to the scene with the functions below.
class IApplicationEvents {
 public:
  virtual ~IApplicationEvents() = default;
  virtual void OnApplicationFocus(bool focus) = 0;
  virtual void OnApplicationPause(bool pause) = 0;
  virtual void OnApplicationQuit() = 0;
};

// Each calls every component of the scene that implements IApplicationEvents, inactive ones included.
void SendApplicationFocus(Scene& scene, bool focus);
void SendApplicationPause(Scene& scene, bool pause);
void SendApplicationQuit(Scene& scene);

}  // namespace vellomar
