/*
 * Sets up a hidden scene object whose driver component feeds the service, and links the two by raw
 * pointers in both directions. Whichever side goes first clears the link, so the other stops
 * calling it. Frame and quit callbacks come in through the Execute methods, while routines and
 * delayed actions run on the driver's runner and so need Preprocess to have built the object.
 */
#include "framework/scene/event_service.h"

#include <utility>

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "framework/scene/await.h"
#include "framework/scene/event_service_driver.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace vellomar {
namespace {

// The action is a by-value parameter, so the coroutine frame owns it through the wait.
Routine RunAfterRealSeconds(std::function<void()> action, float seconds) {
  co_await Await::SecondsUnscaled(seconds);
  if (action) action();
}

}  // namespace

EventService::~EventService() {
  // Shut down from elsewhere than the hidden object's end: the object goes too, and it must
  // not reach a service that no longer exists.
  if (_behaviour == nullptr) return;
  EventServiceDriver& driver = *_behaviour;
  // Cleared before Destroy: the driver's OnDestroy returns early on a null service and so does not
  // start another ServiceProvider::Shutdown().
  driver.EventService = nullptr;
  _behaviour = nullptr;
  if (!driver.gameObject().destroyed()) driver.scene().Destroy(driver.gameObject());
}

void EventService::Preprocess() {
  if (IsApplicationQuittingStarted) return;
  VM_FAIL_COND_MSG(!Scene::HasActive(),
                   "[EventService]: no active scene to hold the \"EventService\" object.");
  GameObject& object = Scene::Active().CreateObject("EventService");
  object.SetHidden(true);
  _behaviour = &object.AddComponent<EventServiceDriver>();
  _behaviour->EventService = this;
  object.SetSurvivesSceneLoad(true);
}

RoutineHandle EventService::QueueDelayedAction(std::function<void()> action, float time) {
  return StartRoutine(RunAfterRealSeconds(std::move(action), time));
}

RoutineHandle EventService::StartRoutine(Routine routine) {
  VM_FAIL_COND_V_MSG(_behaviour == nullptr || !_behaviour->gameObject().activeInHierarchy(), {},
                     "[EventService]: a routine can't start without an active \"EventService\" object.");
  return _behaviour->routines().Start(std::move(routine));
}

void EventService::StopRoutine(RoutineHandle handle) {
  if (_behaviour != nullptr) _behaviour->routines().Stop(handle);
}

void EventService::ExecuteUpdate() {
  OnUpdate.Invoke();
  if (ActionsPerFrame.empty()) return;
  // Taken out before it runs, so the action may queue more. With A and B queued, an A that queues
  // C leaves B for the next frame and C for the one after.
  const std::function<void()> action = std::move(ActionsPerFrame.front());
  ActionsPerFrame.pop_front();
  if (action) action();
}

void EventService::ExecuteApplicationQuit() {
  ApplicationQuit.Invoke();
  // Set after the handlers, which therefore still read false while they run.
  IsApplicationQuittingStarted = true;
}

}  // namespace vellomar
