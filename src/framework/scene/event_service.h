#pragma once

#include <deque>
#include <functional>

#include "framework/core/service_provider.h"
#include "framework/core/signal.h"
#include "framework/scene/routine.h"

namespace vellomar {

class EventServiceDriver;

// Republishes the frame loop's and the application's callbacks as signals, for services that
// are not scene components. It rests on a hidden "EventService" object that survives scene
// loads; destroying that object (at application end) shuts every service down.
class EventService final : public IService {
 public:
  EventService() = default;
  ~EventService() override;

  Signal<> OnUpdate;      // once per frame, after the components' Update
  Signal<> OnLateUpdate;  // once per frame, after the components' LateUpdate
  Signal<> ApplicationQuit;
  Signal<> OnFixedUpdate;         // once per physics step
  Signal<bool> ApplicationFocus;  // true when the application gains focus
  Signal<bool> ApplicationPause;  // true when it goes to the background
  // Pending actions: the oldest runs after the OnUpdate handlers, one per frame.
  std::deque<std::function<void()>> ActionsPerFrame;
  bool IsApplicationQuittingStarted = false;

  void Preprocess() override;
  void Postprocess() override {}

  void QueueAction(std::function<void()> action) { ActionsPerFrame.push_back(std::move(action)); }
  // Runs `action` once after `time` seconds of real time (it also elapses while the game is
  // paused). The handle cancels it through StopRoutine; it is dropped with the hidden object.
  RoutineHandle QueueDelayedAction(std::function<void()> action, float time);
  // Routines run on the hidden object; refused (empty handle, log line) when it is missing or inactive.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);

  // Called only by EventServiceDriver.
  void ExecuteUpdate();
  void ExecuteLateUpdate() { OnLateUpdate.Invoke(); }
  void ExecuteFixedUpdate() { OnFixedUpdate.Invoke(); }
  void ExecuteApplicationFocus(bool focus) { ApplicationFocus.Invoke(focus); }
  void ExecuteApplicationPause(bool pause) { ApplicationPause.Invoke(pause); }
  void ExecuteApplicationQuit();

  EventServiceDriver* driver() const { return _behaviour; }

 private:
  friend class EventServiceDriver;
  EventServiceDriver* _behaviour = nullptr;
};

}  // namespace vellomar
