/*
 * Relays frame, physics and application callbacks to the event service while the component is
 * enabled, and ties the service's shutdown to the end of the object. Every relay checks the
 * service pointer, because either side may be gone first.
 */
#include "framework/scene/event_service_driver.h"

#include "framework/core/service_provider.h"
#include "framework/scene/event_service.h"
#include "platform/scene/scene.h"

namespace vellomar {

void EventServiceDriver::OnEnable() {
  scene().AddFrameSystem(*this, FrameOrder::EventService);
  _inFrameSystems = true;
}

void EventServiceDriver::OnDisable() {
  scene().RemoveFrameSystem(*this);
  _inFrameSystems = false;
}

void EventServiceDriver::OnDestroy() {
  // Pending routines and delayed actions go with the object.
  _routines.StopAll();
  // Null here means the service has already let go of the object, so there is no shutdown to
  // start.
  if (EventService == nullptr) return;
  // Detached before the shutdown, so a service destroyed by it finds no driver and leaves this
  // object alone.
  Detach();
  ServiceProvider::Shutdown();
}

EventServiceDriver::~EventServiceDriver() {
  // Covers a component destroyed while still registered, which would leave a dangling entry in the
  // frame loop.
  if (_inFrameSystems) scene().RemoveFrameSystem(*this);
  Detach();
}

void EventServiceDriver::Detach() {
  if (EventService != nullptr) EventService->_behaviour = nullptr;
  EventService = nullptr;
}

void EventServiceDriver::PostUpdate() {
  if (EventService != nullptr) EventService->ExecuteUpdate();
}

void EventServiceDriver::PostLateUpdate() {
  if (EventService != nullptr) EventService->ExecuteLateUpdate();
}

void EventServiceDriver::AfterFixedStep() {
  if (EventService != nullptr) EventService->ExecuteFixedUpdate();
}

void EventServiceDriver::OnApplicationFocus(bool focus) {
  if (EventService != nullptr) EventService->ExecuteApplicationFocus(focus);
}

void EventServiceDriver::OnApplicationPause(bool pause) {
  if (EventService != nullptr) EventService->ExecuteApplicationPause(pause);
}

void EventServiceDriver::OnApplicationQuit() {
  if (EventService != nullptr) EventService->ExecuteApplicationQuit();
}

}  // namespace vellomar
