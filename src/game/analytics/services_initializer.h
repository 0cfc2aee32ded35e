#pragma once

#include "framework/scene/routine.h"
#include "platform/scene/component.h"

namespace vellomar {

// Brings up the cloud services, which the analytics events go through, when its scene starts:
// waits for their initialisation, then for the analytics consent check. A consent-check error
// ends it quietly; any other error is logged. Nothing of it stops the game.
class ServicesInitializer : public Cloneable<ServicesInitializer> {
 public:
  ServicesInitializer() = default;
  // A copy has the settings only (there are none), never the running routine.
  ServicesInitializer(const ServicesInitializer&) : Cloneable() {}

  void Start() override;

  bool finished() const { return _finished; }

 private:
  Routine InitializeServices();

  RoutineRunner _routines;
  bool _finished = false;
};

}  // namespace vellomar
