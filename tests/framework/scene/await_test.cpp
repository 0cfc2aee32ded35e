/*
 * Drives coroutines through a real scene and frame loop and checks the frame in which each kind of
 * wait lets them continue. A test starts a Routine on a RoutineRunner, or attaches a callback with
 * OnCompleted, advances with RunFrames and compares the recorded frame numbers. Those follow from
 * the manager's counter, which reads 1 before the first frame: a wait for n updates asked then is
 * due at frame 1 + n. Other tests concern lifetime: what becomes of a pending wait when its
 * routine is stopped, its owner destroyed or its object deactivated.
 */
#include "framework/scene/await.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/scene/async_manager.h"
#include "framework/scene/gate.h"
#include "framework/scene/routine.h"
#include "framework_world.h"
#include "platform/scene/game_object.h"

namespace vellomar {
namespace {

// Reads 0 until the first frame runs, so a body that runs straight from Start before any frame
// records 0.
int Frame() { return static_cast<int>(Time::frameCount()); }

// Starts a routine from its Update at a chosen frame; the routine is owned by the component.
class Starter : public Component {
 public:
  using Body = std::function<Routine(Starter&)>;
  Starter(int startFrame, Body body, std::vector<std::string>& journal)
      : _startFrame(startFrame), _body(std::move(body)), journal(journal) {}
  void Update() override {
    journal.push_back("update@" + std::to_string(Frame()));
    // The equality test makes this start the routine once. The journal entry is written first, so
    // update@3 stands before anything the body does in frame 3.
    if (Frame() == _startFrame) _routines.Start(_body(*this));
  }
  RoutineRunner& routines() { return _routines; }

 private:
  int _startFrame;
  Body _body;
  // Being a member, the runner dies with the component and takes its routines along.
  RoutineRunner _routines;

 public:
  std::vector<std::string>& journal;
};

class AwaitTest : public ::testing::Test {
 protected:
  FrameworkWorld _world;
  std::vector<std::string> _journal;
};

Routine WaitNextUpdate(Starter& self) {
  co_await Await::NextUpdate();
  self.journal.push_back("resumed@" + std::to_string(Frame()));
}

TEST_F(AwaitTest, NextUpdateAskedInFrameKResumesAtTheTickOfFrameKPlusOne) {
  // Asked during Update of frame 3, the wait ends in frame 4. resumed@4 stands after update@4
  // because the tick that resumes routines comes after this component's Update.
  _world.scene.CreateObject("starter").AddComponent<Starter>(3, WaitNextUpdate, _journal);
  _world.loop.RunFrames(5);
  EXPECT_EQ(_journal, (std::vector<std::string>{"update@1", "update@2", "update@3", "update@4", "resumed@4",
                                                "update@5"}));
}

// Each case asks before the first frame, when the manager's counters read 1.
TEST(AwaitCountsTest, FrameAndStepCountsResumeAfterThatManyTicks) {
  struct Case {
    const char* what;
    std::function<Routine(int&)> body;
    int resumedAt;  // frame in which the routine goes on, started before frame 1
  };
  // The lambdas capture nothing and take at as a parameter: a coroutine keeps its parameters in
  // its own frame, while captures stay in the closure object. With one fixed step per frame,
  // FixedUpdates(5) is due at 1 + 5 = 6.
  const Case cases[] = {
      {"NextUpdate",
       [](int& at) -> Routine {
         co_await Await::NextUpdate();
         at = Frame();
       },
       2},
      {"Updates(3)",
       [](int& at) -> Routine {
         co_await Await::Updates(3);
         at = Frame();
       },
       4},
      // The late phase comes after the frame tick has counted the frame.
      {"NextLateUpdate",
       [](int& at) -> Routine {
         co_await Await::NextLateUpdate();
         at = Frame();
       },
       1},
      {"LateUpdates(4)",
       [](int& at) -> Routine {
         co_await Await::LateUpdates(4);
         at = Frame();
       },
       4},
      {"NextFixedUpdate",
       [](int& at) -> Routine {
         co_await Await::NextFixedUpdate();
         at = Frame();
       },
       2},
      {"FixedUpdates(5)",
       [](int& at) -> Routine {
         co_await Await::FixedUpdates(5);
         at = Frame();
       },
       6},
  };
  for (const Case& c : cases) {
    // A new world for each case puts the counters back to their starting values. The runner is
    // declared after it, so it is destroyed first.
    FrameworkWorld local;
    RoutineRunner runner;
    int at = 0;
    runner.Start(c.body(at));
    local.loop.RunFrames(8);
    EXPECT_EQ(at, c.resumedAt) << c.what;
  }
}

TEST_F(AwaitTest, ScaledSecondsStandStillAtTimeScaleZeroWhileRealSecondsRun) {
  RoutineRunner runner;
  int scaledAt = 0;
  int realAt = 0;
  Time::SetTimeScale(0.f);
  runner.Start([](int& at) -> Routine {
    co_await Await::Seconds(1.f);
    at = Frame();
  }(scaledAt));
  runner.Start([](int& at) -> Routine {
    co_await Await::SecondsUnscaled(1.f);
    at = Frame();
  }(realAt));
  // A frame lasts 1/60 s, so the unscaled second ends near frame 60, while the scaled wait gets no
  // time at all. The checks allow one frame either way.
  _world.loop.RunFrames(200);
  EXPECT_EQ(scaledAt, 0);
  EXPECT_GE(realAt, 59);
  EXPECT_LE(realAt, 61);

  Time::SetTimeScale(1.f);
  // The scaled wait still needs about 60 running frames after the 200 paused ones, so it is due
  // near frame 260: not yet at 255, but over by 265.
  _world.loop.RunFrames(55);
  EXPECT_EQ(scaledAt, 0);
  _world.loop.RunFrames(10);
  EXPECT_GE(scaledAt, 259);
  EXPECT_LE(scaledAt, 261);
}

TEST_F(AwaitTest, EachRoutineOnTheSharedBehaviourResumesAtItsOwnTime) {
  RoutineRunner runner;
  // This lambda does capture, so it is a named local: the routines reach _journal through the
  // closure, which must live until the last of them has resumed.
  auto waitSeconds = [this](float seconds, const char* name) -> Routine {
    co_await Await::Seconds(seconds);
    _journal.push_back(std::string(name) + "@" + std::to_string(Frame()));
  };
  runner.Start(waitSeconds(0.5f, "half"));
  runner.Start(waitSeconds(0.25f, "quarter"));
  // A quarter second is 15 frames and a half second 30, so the routine started second finishes
  // first.
  _world.loop.RunFrames(40);
  ASSERT_EQ(_journal.size(), 2u);
  EXPECT_EQ(_journal[0].substr(0, 8), "quarter@");
  EXPECT_EQ(_journal[1].substr(0, 5), "half@");
  EXPECT_NEAR(std::stoi(_journal[0].substr(8)), 15, 1);
  EXPECT_NEAR(std::stoi(_journal[1].substr(5)), 30, 1);
}

TEST_F(AwaitTest, ConditionsCustomWaitsAndOperations) {
  struct Operation : AsyncOperation {
    bool done = false;
    bool isDone() const override { return done; }
  };
  RoutineRunner runner;
  bool flag = false;
  auto gate = std::make_shared<Gate>();
  auto operation = std::make_shared<Operation>();
  int untilAt = 0, whileAt = 0, gateAt = 0, operationAt = 0, missingAt = 0;
  runner.Start([](bool& f, int& at) -> Routine {
    co_await Await::Until([&f] { return f; });
    at = Frame();
  }(flag, untilAt));
  runner.Start([](bool& f, int& at) -> Routine {
    // The predicate is negated so that the same flag ends both waits.
    co_await Await::While([&f] { return !f; });
    at = Frame();
  }(flag, whileAt));
  runner.Start([](std::shared_ptr<Gate> g, int& at) -> Routine {
    co_await g;  // awaitable as it is
    at = Frame();
  }(gate, gateAt));
  runner.Start([](std::shared_ptr<Operation> op, int& at) -> Routine {
    co_await op;
    at = Frame();
  }(operation, operationAt));
  runner.Start([](int& at) -> Routine {
    // A null operation counts as finished, yet the routine goes on only at the first tick:
    // missingAt becomes 1, not 0.
    co_await Await::AsyncOp(nullptr);
    at = Frame();
  }(missingAt));

  _world.loop.RunFrames(3);
  EXPECT_EQ(missingAt, 1);
  EXPECT_EQ(untilAt + whileAt + gateAt + operationAt, 0);

  flag = true;
  _world.loop.RunFrames(1);
  EXPECT_EQ(untilAt, 4);
  EXPECT_EQ(whileAt, 4);
  gate->Release();
  operation->done = true;
  _world.loop.RunFrames(1);
  EXPECT_EQ(gateAt, 5);
  EXPECT_EQ(operationAt, 5);
}

TEST_F(AwaitTest, CallbacksAttachThroughOnCompletedInRequestOrder) {
  std::vector<std::string> order;
  // Asked first but due at frame 3, while the next wait is due at frame 2, so one is recorded
  // before two.
  Await::Updates(2).OnCompleted([&] { order.push_back("two"); });
  Await::NextUpdate().OnCompleted([&] { order.push_back("one"); });
  _world.loop.RunFrames(3);
  EXPECT_EQ(order, (std::vector<std::string>{"one", "two"}));
}

TEST_F(AwaitTest, AContinuationMayBeAttachedFromAnotherThread) {
  // The wait is requested on the main thread; only the attaching happens on the worker, perhaps
  // after the wait has come due.
  auto wait = Await::NextUpdate();
  std::atomic<int> resumedOn{0};
  std::atomic<int> runs{0};
  // The main thread keeps ticking while the worker attaches.
  std::thread worker([&] {
    wait.OnCompleted([&] {
      resumedOn = Frame();
      ++runs;
    });
  });
  // The bound makes a lost callback fail the test and not hang it.
  for (int frame = 0; frame < 10000 && runs == 0; ++frame) _world.loop.RunFrames(1);
  worker.join();
  _world.loop.RunFrames(2);
  EXPECT_EQ(runs, 1);
  EXPECT_GE(resumedOn, 2);
}

TEST_F(AwaitTest, BehaviourLeavesTheListOneTickAfterItsLastWait) {
  AsyncBehaviour& a = _world.scene.CreateObject("a").AddComponent<AsyncBehaviour>();
  AsyncBehaviour& b = _world.scene.CreateObject("b").AddComponent<AsyncBehaviour>();
  // Taken after the components are added: their mere presence does not list them, a request does.
  const int before = AsyncManager::UpdateCount();
  int runs = 0;
  a.NextUpdate().OnCompleted([&] { ++runs; });
  b.Updates(3).OnCompleted([&] { ++runs; });
  EXPECT_EQ(AsyncManager::UpdateCount(), before + 2);

  // Asked before the first frame, when the manager's count is already 1: due at frame 2.
  _world.loop.RunFrames(2);  // a's wait completes; a is still listed
  EXPECT_EQ(runs, 1);
  EXPECT_GE(a.UpdateIndex, 0);
  EXPECT_TRUE(a.hasUpdates);

  _world.loop.RunFrames(1);  // a is ticked once more with nothing pending and leaves
  EXPECT_EQ(a.UpdateIndex, -1);
  EXPECT_FALSE(a.hasUpdates);
  EXPECT_EQ(AsyncManager::UpdateCount(), before + 1);
  EXPECT_GE(b.UpdateIndex, 0);

  a.NextUpdate().OnCompleted([&] { ++runs; });  // a new request puts it back
  EXPECT_GE(a.UpdateIndex, 0);
  // b is due at frame 4 and a at frame 5. Each needs one idle tick to leave, so after frame 6
  // neither is listed.
  _world.loop.RunFrames(3);
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(AsyncManager::UpdateCount(), before);
}

TEST_F(AwaitTest, DeactivatingFreezesWaitsAndReactivatingResumesThem) {
  GameObject& object = _world.scene.CreateObject("waiter");
  AsyncBehaviour& behaviour = object.AddComponent<AsyncBehaviour>();
  int polls = 0;
  bool ready = false;
  int resumedAt = 0;
  behaviour
      .Until([&] {
        ++polls;
        return ready;
      })
      .OnCompleted([&] { resumedAt = Frame(); });
  _world.loop.RunFrames(2);
  EXPECT_EQ(polls, 2);

  // Deactivating takes the behaviour off the update list, but hasUpdates stays true because the
  // wait is kept. The condition is not polled in frames 3 to 5, even though ready is already set.
  object.SetActive(false);
  EXPECT_EQ(behaviour.UpdateIndex, -1);
  EXPECT_TRUE(behaviour.hasUpdates);
  ready = true;
  _world.loop.RunFrames(3);
  EXPECT_EQ(polls, 2);
  EXPECT_EQ(resumedAt, 0);

  object.SetActive(true);
  _world.loop.RunFrames(1);
  EXPECT_EQ(resumedAt, 6);
}

// Sets its flag when the routine's frame is destroyed.
struct Sentinel {
  bool* destroyed;
  ~Sentinel() { *destroyed = true; }
};

Routine HoldsASentinel(bool& destroyed, bool& resumed) {
  // Lives across the wait, so its destructor runs either when the body ends or when the suspended
  // frame is destroyed; resumed tells the two apart.
  Sentinel sentinel{&destroyed};
  co_await Await::Seconds(0.1f);
  resumed = true;
}

TEST_F(AwaitTest, RoutineOfADestroyedComponentIsDestroyedWithItAndNeverResumes) {
  bool destroyed = false;
  bool resumed = false;
  GameObject& object = _world.scene.CreateObject("owner");
  Starter& owner = object.AddComponent<Starter>(
      1, [&](Starter&) { return HoldsASentinel(destroyed, resumed); }, _journal);
  _world.loop.RunFrames(1);
  EXPECT_EQ(owner.routines().Count(), 1);
  _world.scene.Destroy(object);
  _world.loop.RunFrames(1);
  EXPECT_TRUE(destroyed);
  _world.loop.RunFrames(30);  // the wait comes due on the shared behaviour: nothing to resume
  EXPECT_FALSE(resumed);
}

// Its condition reads state that lives in the routine's own frame.
Routine PollsItsOwnState(int* polls) {
  bool ready = false;
  // ready is captured by reference from the routine's frame and never set, so this wait ends only
  // when the routine itself is ended.
  co_await Await::Until([polls, &ready] {
    ++*polls;
    return ready;
  });
}

TEST_F(AwaitTest, ConditionOfAGoneRoutineIsNeverAskedAgain) {
  struct Case {
    const char* what;
    std::function<void(std::unique_ptr<RoutineRunner>&, RoutineHandle)> end;
  };
  const Case cases[] = {
      {"stopped", [](std::unique_ptr<RoutineRunner>& runner, RoutineHandle h) { runner->Stop(h); }},
      {"owner gone", [](std::unique_ptr<RoutineRunner>& runner, RoutineHandle) { runner.reset(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto runner = std::make_unique<RoutineRunner>();
    int polls = 0;
    const RoutineHandle handle = runner->Start(PollsItsOwnState(&polls));
    _world.loop.RunFrames(2);
    EXPECT_EQ(polls, 2);
    c.end(runner, handle);
    // The frame that held `ready` is freed: asking the condition again would read freed memory.
    _world.loop.RunFrames(3);
    EXPECT_EQ(polls, 2);
  }
}

Routine Child(std::vector<std::string>& log) {
  log.push_back("child starts@" + std::to_string(Frame()));
  co_await Await::Updates(2);
  log.push_back("child ends@" + std::to_string(Frame()));
}

Routine Parent(std::vector<std::string>& log) {
  co_await Child(log);
  log.push_back("parent goes on@" + std::to_string(Frame()));
  co_await Await::NextUpdate();
  log.push_back("parent ends@" + std::to_string(Frame()));
}

TEST_F(AwaitTest, AwaitingARoutineRunsItToItsEndFirst) {
  RoutineRunner runner;
  const RoutineHandle handle = runner.Start(Parent(_journal));
  // Child begins inside Start at frame 0 and is due at 1 + 2 = 3. Parent goes on in that same
  // frame, and its own wait is due one frame later, at 4.
  _world.loop.RunFrames(4);
  EXPECT_EQ(_journal, (std::vector<std::string>{"child starts@0", "child ends@3", "parent goes on@3",
                                                "parent ends@4"}));
  EXPECT_FALSE(runner.IsRunning(handle));
  EXPECT_EQ(runner.Count(), 0);
}

TEST_F(AwaitTest, StoppingARoutineStopsItsAwaitedChildToo) {
  RoutineRunner runner;
  const RoutineHandle handle = runner.Start(Parent(_journal));
  // Stopping the parent has to end the child it is waiting for; a second Stop finds nothing and
  // returns false.
  EXPECT_TRUE(runner.Stop(handle));
  EXPECT_FALSE(runner.Stop(handle));
  _world.loop.RunFrames(5);
  EXPECT_EQ(_journal, (std::vector<std::string>{"child starts@0"}));
}

// self is taken by reference because Start hands back the handle only after the body has run to
// its first wait. Stop must come after that wait, when the caller has assigned self; the third
// step is then never reached.
Routine StopsItself(RoutineRunner& runner, RoutineHandle& self, int& steps) {
  ++steps;
  co_await Await::NextUpdate();
  ++steps;
  runner.Stop(self);
  co_await Await::NextUpdate();
  ++steps;
}

TEST_F(AwaitTest, ARoutineMayStopItself) {
  RoutineRunner runner;
  RoutineHandle self;
  int steps = 0;
  self = runner.Start(StopsItself(runner, self, steps));
  _world.loop.RunFrames(4);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(runner.Count(), 0);
}

TEST_F(AwaitTest, InitializeMakesOneHiddenPersistentManager) {
  AsyncManager& first = AsyncManager::Initialize();
  EXPECT_EQ(&AsyncManager::Initialize(), &first);
  GameObject* object = _world.scene.Find("AsyncManager", true);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(&first.gameObject(), object);
  EXPECT_TRUE(object->hidden());
  EXPECT_TRUE(object->survivesSceneLoad());
  EXPECT_EQ(AsyncManager::Behaviour, object->GetComponent<AsyncBehaviour>());
  EXPECT_EQ(AsyncManager::FrameCount, 1);
  // Both counters start at 1 and rise by one per frame, since each frame here holds one fixed
  // step.
  _world.loop.RunFrames(3);
  EXPECT_EQ(AsyncManager::FrameCount, 4);
  EXPECT_EQ(AsyncManager::FixedStepCount, 4u);
}

}  // namespace
}  // namespace vellomar
