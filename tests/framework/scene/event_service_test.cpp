/*
 * Tests EventService inside a running scene: its signals, its queued and delayed actions, and its
 * shutdown. Tests obtain the service through ServiceProvider, register handlers that write to a
 * journal or raise a counter, and then run frames or send application events. The service relies
 * on a driver component on a hidden scene object, and the two end together: destroying the object
 * shuts the services down, and a shutdown removes the object. Frame-driven journal entries carry
 * the frame number, so order and timing are compared at once.
 */
#include "framework/scene/event_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/scene/application_events.h"
#include "framework/scene/event_service_driver.h"
#include "framework_world.h"
#include "platform/scene/game_object.h"

namespace vellomar {
namespace {

std::string At(const char* what) { return std::string(what) + "@" + std::to_string(Time::frameCount()); }

// Writes to the journal in each of its own frame calls.
class FrameProbe : public Component {
 public:
  explicit FrameProbe(std::vector<std::string>& journal) : _journal(journal) {}
  void Update() override { _journal.push_back(At("component.update")); }
  void LateUpdate() override { _journal.push_back(At("component.late")); }

 private:
  std::vector<std::string>& _journal;
};

class EventServiceTest : public ::testing::Test {
 protected:
  // The first call creates the service and, with it, the hidden object.
  EventService& Events() { return *ServiceProvider::GetService<EventService>(); }
  FrameworkWorld _world;
  std::vector<std::string> _journal;
};

TEST_F(EventServiceTest, RestsOnAHiddenObjectThatSurvivesSceneLoads) {
  EventService& events = Events();
  GameObject* object = _world.scene.Find("EventService", true);
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->hidden());
  EXPECT_TRUE(object->survivesSceneLoad());
  ASSERT_NE(events.driver(), nullptr);
  EXPECT_EQ(events.driver()->EventService, &events);

  _world.scene.Unload();
  EXPECT_EQ(_world.scene.Find("EventService", true), object);
}

TEST_F(EventServiceTest, QueuedActionsRunOnePerFrameAfterOnUpdate) {
  EventService& events = Events();
  events.OnUpdate.Register(Handler<>::Lambda([&] { _journal.push_back(At("OnUpdate")); }));
  for (const char* name : {"first", "second", "third"}) {
    // name is captured by value because the loop variable changes on every pass, before any of the
    // actions has run.
    events.QueueAction([&, name] { _journal.push_back(At(name)); });
  }
  events.QueueAction({});  // an empty action takes its frame and does nothing
  events.QueueAction([&] { _journal.push_back(At("after empty")); });
  // One action leaves the queue per frame, so the empty one uses up frame 4 and this one runs in
  // frame 5.
  _world.loop.RunFrames(6);
  EXPECT_EQ(_journal,
            (std::vector<std::string>{"OnUpdate@1", "first@1", "OnUpdate@2", "second@2", "OnUpdate@3",
                                      "third@3", "OnUpdate@4", "OnUpdate@5", "after empty@5", "OnUpdate@6"}));
}

TEST_F(EventServiceTest, FrameSignalsFollowTheComponentsOfTheirPhase) {
  EventService& events = Events();
  _world.scene.CreateObject("probe").AddComponent<FrameProbe>(_journal);
  events.OnUpdate.Register(Handler<>::Lambda([&] { _journal.push_back(At("OnUpdate")); }));
  events.OnLateUpdate.Register(Handler<>::Lambda([&] { _journal.push_back(At("OnLateUpdate")); }));
  events.OnFixedUpdate.Register(Handler<>::Lambda([&] { _journal.push_back(At("OnFixedUpdate")); }));
  // Each signal comes after the components' call of the same phase: component.update, then
  // OnUpdate. The fixed phase opens the frame.
  _world.loop.RunFrames(2);
  EXPECT_EQ(_journal, (std::vector<std::string>{"OnFixedUpdate@1", "component.update@1", "OnUpdate@1",
                                                "component.late@1", "OnLateUpdate@1", "OnFixedUpdate@2",
                                                "component.update@2", "OnUpdate@2", "component.late@2",
                                                "OnLateUpdate@2"}));
}

TEST_F(EventServiceTest, DelayedActionRunsInRealTimeWhilePaused) {
  EventService& events = Events();
  Time::SetTimeScale(0.f);
  int runs = 0;
  // At time scale 0 a wait in scaled time would never end, so a run here proves real time. Two
  // seconds are 120 frames, between the 115 and 125 checked below.
  events.QueueDelayedAction([&] { ++runs; }, 2.f);
  _world.loop.RunFrames(115);  // 1.92 real seconds
  EXPECT_EQ(runs, 0);
  _world.loop.RunFrames(10);  // 2.08
  EXPECT_EQ(runs, 1);
  _world.loop.RunFrames(200);
  EXPECT_EQ(runs, 1);
}

TEST_F(EventServiceTest, StoppedDelayedActionNeverRuns) {
  EventService& events = Events();
  int runs = 0;
  const RoutineHandle kept = events.QueueDelayedAction([&] { runs += 1; }, 0.5f);
  // The weights 1 and 10 show which action ran: 1 means only the kept one, 11 would mean both.
  const RoutineHandle stopped = events.QueueDelayedAction([&] { runs += 10; }, 0.5f);
  events.StopRoutine(stopped);
  _world.loop.RunFrames(60);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(events.driver()->routines().IsRunning(kept));
}

TEST_F(EventServiceTest, ApplicationEventsReachTheirSignals) {
  EventService& events = Events();
  events.ApplicationFocus.Register(
      Handler<bool>::Lambda([&](bool on) { _journal.push_back(on ? "focus" : "blur"); }));
  events.ApplicationPause.Register(
      Handler<bool>::Lambda([&](bool on) { _journal.push_back(on ? "pause" : "resume"); }));
  // The text depends on the flag, and the plain quit expected below shows that the signal is
  // invoked before the flag is set.
  events.ApplicationQuit.Register(Handler<>::Lambda(
      [&] { _journal.push_back(events.IsApplicationQuittingStarted ? "quit after flag" : "quit"); }));
  SendApplicationFocus(_world.scene, false);
  SendApplicationPause(_world.scene, true);
  SendApplicationPause(_world.scene, false);
  SendApplicationFocus(_world.scene, true);
  SendApplicationQuit(_world.scene);
  EXPECT_EQ(_journal, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
  EXPECT_TRUE(events.IsApplicationQuittingStarted);
}

// Unregisters from the event service in its teardown, as the game's services do.
class Subscriber : public IService {
 public:
  void Preprocess() override {
    ServiceProvider::GetService<EventService>()->OnUpdate.Register<&Subscriber::Tick>(*this);
  }
  void Postprocess() override {
    EventService* events = ServiceProvider::GetService<EventService>();
    events->OnUpdate.Unregister<&Subscriber::Tick>(*this);
    // Read after unregistering, so 0 shows that the event service could still be reached during
    // teardown.
    leftHandlers = events->OnUpdate.Action.size();
    ++postprocessed;
  }
  void Tick() { ++ticks; }
  int ticks = 0;
  // Static because the test reads the result after shutdown, when the service object may no longer
  // be used.
  static inline int postprocessed = 0;
  // Starts at a value other than the expected 0, so that 0 must have been written by Postprocess.
  static inline std::size_t leftHandlers = 99;
};

TEST_F(EventServiceTest, DestroyingTheHiddenObjectShutsEveryServiceDown) {
  Subscriber::postprocessed = 0;
  Subscriber& subscriber = *ServiceProvider::GetService<Subscriber>();
  int delayedRuns = 0;
  // 0.1 s is about 6 frames, so the action is still pending when the object is destroyed.
  Events().QueueDelayedAction([&] { ++delayedRuns; }, 0.1f);
  _world.loop.RunFrames(2);
  EXPECT_EQ(subscriber.ticks, 2);

  _world.scene.Destroy(*_world.scene.Find("EventService", true));
  _world.loop.RunFrames(1);
  EXPECT_EQ(Subscriber::postprocessed, 1);
  EXPECT_EQ(Subscriber::leftHandlers, 0u);
  EXPECT_EQ(ServiceProvider::Count(), 0);

  // The pending delayed action went with the object.
  _world.loop.RunFrames(30);
  EXPECT_EQ(delayedRuns, 0);
}

TEST_F(EventServiceTest, ShutdownFromElsewhereTakesTheHiddenObjectWithIt) {
  Events();
  ServiceProvider::Shutdown();
  _world.loop.RunFrames(1);
  EXPECT_EQ(_world.scene.Find("EventService", true), nullptr);
  // A fresh service gets a fresh object.
  Events();
  EXPECT_NE(_world.scene.Find("EventService", true), nullptr);
}

TEST_F(EventServiceTest, RoutinesNeedAnActiveHiddenObject) {
  LogCapture log;
  EventService& events = Events();
  events.driver()->gameObject().SetActive(false);
  int runs = 0;
  // With the driver's object inactive no routine can start: the returned handle tests false and
  // one error is logged. The action is dropped, not saved for later, so runs ends at 1.
  EXPECT_FALSE(events.QueueDelayedAction([&] { ++runs; }, 0.f));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  events.driver()->gameObject().SetActive(true);
  EXPECT_TRUE(events.QueueDelayedAction([&] { ++runs; }, 0.f));
  _world.loop.RunFrames(2);
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace vellomar
