#pragma once

#include "framework/scene/application_events.h"
#include "framework/scene/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/frame_system.h"

namespace vellomar {

class EventService;

// The hidden component that feeds the event service from the frame loop and the application.
// Its frame calls come after every component's Update and LateUpdate, and after each physics
// step. Destroying it (application end) runs ServiceProvider::Shutdown().
class EventServiceDriver final : public Component, public IFrameSystem, public IApplicationEvents {
 public:
  class EventService* EventService = nullptr;

  RoutineRunner& routines() { return _routines; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  ~EventServiceDriver() override;

  void PostUpdate() override;
  void PostLateUpdate() override;
  void AfterFixedStep() override;
  void OnApplicationFocus(bool focus) override;
  void OnApplicationPause(bool pause) override;
  void OnApplicationQuit() override;

 private:
  void Detach();
  RoutineRunner _routines;
  bool _inFrameSystems = false;
};

}  // namespace vellomar
