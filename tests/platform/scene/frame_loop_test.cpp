/*
 * Pins down the order of work inside a frame and how many fixed steps each frame runs. Components
 * and frame systems append to one shared list of calls, so their order relative to each other can
 * be compared in one go. Other tests quit, remove a system or spawn an object in the middle of a
 * frame and check what still runs. Time is global state, so the fixture resets it before and after
 * each test.
 */
#include "platform/scene/frame_loop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/frame_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace vellomar {
namespace {

using ::testing::ElementsAre;
using Calls = std::vector<std::string>;

class PhaseRecorder : public Cloneable<PhaseRecorder> {
 public:
  explicit PhaseRecorder(Calls& calls) : _calls(&calls) {}
  void Start() override { _calls->push_back("Start"); }
  void FixedUpdate() override { _calls->push_back("FixedUpdate"); }
  void Update() override { _calls->push_back("Update"); }
  void LateUpdate() override { _calls->push_back("LateUpdate"); }
  void OnDestroy() override { _calls->push_back("OnDestroy"); }

 private:
  Calls* _calls;
};

class RecordingSystem : public IFrameSystem {
 public:
  RecordingSystem(Calls& calls, std::string name) : _calls(calls), _name(std::move(name)) {}
  void FixedStep(float dt) override {
    lastStep = dt;
    _calls.push_back(_name + ".FixedStep");
  }
  void AfterFixedStep() override { _calls.push_back(_name + ".AfterFixedStep"); }
  void PreUpdate() override { _calls.push_back(_name + ".PreUpdate"); }
  void PostUpdate() override { _calls.push_back(_name + ".PostUpdate"); }
  void PostLateUpdate() override { _calls.push_back(_name + ".PostLateUpdate"); }
  void EndOfFrame() override { _calls.push_back(_name + ".EndOfFrame"); }
  float lastStep = 0.f;

 private:
  Calls& _calls;
  std::string _name;
};

// calls is declared before scene and so outlives it: OnDestroy callbacks made while the scene is
// torn down still have a list to write to.
struct LoopFixture : testing::Test {
  LoopFixture() { Time::Reset(); }
  ~LoopFixture() override { Time::Reset(); }
  Calls calls;
  Scene scene;
  FrameLoop loop{scene};
};

TEST_F(LoopFixture, AFrameRunsItsPhasesInOrder) {
  RecordingSystem physics(calls, "physics");
  RecordingSystem render(calls, "render");
  // Added in the reverse of the expected order, which shows that FrameOrder and not the order of
  // registration sorts the systems.
  scene.AddFrameSystem(render, FrameOrder::Rendering);
  scene.AddFrameSystem(physics, FrameOrder::Physics);
  GameObject& object = scene.CreateObject("object");
  object.AddComponent<PhaseRecorder>(calls);
  loop.RunFrames(1);
  // Although requested between frames, the destruction lets the object run the whole second frame;
  // OnDestroy comes after the last EndOfFrame.
  scene.Destroy(object);
  calls.push_back("--");
  loop.RunFrames(1);
  EXPECT_THAT(
      calls,
      ElementsAre("Start", "FixedUpdate", "physics.FixedStep", "render.FixedStep", "physics.AfterFixedStep",
                  "render.AfterFixedStep", "physics.PreUpdate", "render.PreUpdate", "Update",
                  "physics.PostUpdate", "render.PostUpdate", "LateUpdate", "physics.PostLateUpdate",
                  "render.PostLateUpdate", "physics.EndOfFrame", "render.EndOfFrame", "--", "FixedUpdate",
                  "physics.FixedStep", "render.FixedStep", "physics.AfterFixedStep", "render.AfterFixedStep",
                  "physics.PreUpdate", "render.PreUpdate", "Update", "physics.PostUpdate",
                  "render.PostUpdate", "LateUpdate", "physics.PostLateUpdate", "render.PostLateUpdate",
                  "physics.EndOfFrame", "render.EndOfFrame", "OnDestroy"));
  EXPECT_FLOAT_EQ(physics.lastStep, 1.f / 60.f);
}

// expectedSteps needs one entry for each entry of frameDeltas, because the test collects one count
// per frame and compares the whole lists.
struct StepCase {
  const char* name;
  float timeScale;
  std::vector<float> frameDeltas;
  std::vector<int> expectedSteps;  // per frame
};

TEST_F(LoopFixture, FixedStepsComeFromTheAccumulator) {
  // A step is 1/60 s. A frame of 1.5/60 runs one step and leaves 0.5/60, so the next has 2/60 and
  // runs two. Frames of 1/240 reach a step at the fourth. 0.3 s is worth 18 steps, of which 8 run;
  // the next frame runs just 1, so the other 10 are not carried over.
  const StepCase kCases[] = {
      {"one step per frame at the step's length", 1.f, {1 / 60.f, 1 / 60.f, 1 / 60.f}, {1, 1, 1}},
      {"a slow frame runs several", 1.f, {3 / 60.f}, {3}},
      {"fast frames run none until a step is due",
       1.f,
       {1 / 240.f, 1 / 240.f, 1 / 240.f, 1 / 240.f, 1 / 240.f},
       {0, 0, 0, 1, 0}},
      {"remainders carry over", 1.f, {1.5f / 60.f, 1.5f / 60.f}, {1, 2}},
      {"paused time runs none", 0.f, {1 / 60.f, 1.f}, {0, 0}},
      {"double speed runs two", 2.f, {1 / 60.f}, {2}},
      {"catch-up is bounded and the backlog dropped", 1.f, {0.3f, 1 / 60.f}, {8, 1}},
  };
  for (const StepCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Time::Reset();
    // A new loop and a reset clock keep leftover time of one case out of the next.
    Scene localScene;
    FrameLoop localLoop(localScene);
    Time::SetTimeScale(c.timeScale);
    std::vector<int> steps;
    for (float delta : c.frameDeltas) {
      localLoop.Frame(delta);
      steps.push_back(localLoop.fixedStepsLastFrame());
    }
    EXPECT_EQ(steps, c.expectedSteps);
  }
}

TEST_F(LoopFixture, HeadlessStepsExactlyOncePerFrameForLong) {
  RecordingSystem physics(calls, "physics");
  scene.AddFrameSystem(physics, FrameOrder::Physics);
  int steps = 0;
  // 1/60 has no exact binary form, so rounding errors that built up would show as a frame with no
  // step or with two. 600 frames of 1/60 s make the 10 s checked below.
  for (int i = 0; i < 600; ++i) {
    loop.RunFrames(1);
    steps += loop.fixedStepsLastFrame();
    ASSERT_EQ(loop.fixedStepsLastFrame(), 1) << "frame " << i;
  }
  EXPECT_EQ(steps, 600);
  EXPECT_EQ(Time::frameCount(), 600);
  EXPECT_NEAR(Time::time(), 10.0, 1e-4);
}

TEST_F(LoopFixture, QuitStopsHeadlessRunsAfterTheFrame) {
  class Quitter : public Cloneable<Quitter> {
   public:
    explicit Quitter(FrameLoop& loop) : _loop(loop) {}
    void Update() override {
      if (++frames == 3) _loop.Quit();
    }
    int frames = 0;

   private:
    FrameLoop& _loop;
  };
  Quitter& quitter = scene.CreateObject("quitter").AddComponent<Quitter>(loop);
  // Quit comes in the third Update, so the other seven of the ten frames must not run.
  loop.RunFrames(10);
  EXPECT_TRUE(loop.quitRequested());
  EXPECT_EQ(quitter.frames, 3);
}

TEST_F(LoopFixture, ASystemRemovedDuringAWalkIsNotCalledAgain) {
  class Remover : public IFrameSystem {
   public:
    Remover(Scene& scene, IFrameSystem& other) : _scene(scene), _other(other) {}
    void PreUpdate() override { _scene.RemoveFrameSystem(_other); }

   private:
    Scene& _scene;
    IFrameSystem& _other;
  };
  RecordingSystem victim(calls, "victim");
  Remover remover(scene, victim);
  scene.AddFrameSystem(remover, FrameOrder::Input);
  scene.AddFrameSystem(victim, FrameOrder::Physics);
  loop.RunFrames(2);
  // The remover acts in PreUpdate of the first frame and its order puts it before the victim. By
  // then the victim has had its fixed step calls, and it gets neither PreUpdate nor anything
  // later.
  EXPECT_THAT(calls, ElementsAre("victim.FixedStep", "victim.AfterFixedStep"));
}

TEST_F(LoopFixture, ComponentsReadTheDeltaOfTheirPhase) {
  class DeltaReader : public Cloneable<DeltaReader> {
   public:
    void FixedUpdate() override { fixed.push_back(Time::deltaTime()); }
    void Update() override { frame.push_back(Time::deltaTime()); }
    std::vector<float> fixed;
    std::vector<float> frame;
  };
  DeltaReader& reader = scene.CreateObject("reader").AddComponent<DeltaReader>();
  // 0.05 s is 3/60, so three fixed steps run. deltaTime() reads the step's length inside
  // FixedUpdate and the frame's length inside Update.
  loop.Frame(0.05f);
  EXPECT_THAT(reader.fixed, ElementsAre(1.f / 60.f, 1.f / 60.f, 1.f / 60.f));
  EXPECT_THAT(reader.frame, ElementsAre(0.05f));
}

TEST_F(LoopFixture, ObjectsSpawnedByAFixedStepStartBeforeTheirFirstUpdate) {
  class Spawner : public IFrameSystem {
   public:
    Spawner(Scene& scene, Calls& calls) : _scene(scene), _calls(calls) {}
    void AfterFixedStep() override {
      // AfterFixedStep runs in both frames, so without the flag a second object would add its
      // calls to the list.
      if (!_done) _scene.CreateObject("spawned").AddComponent<PhaseRecorder>(_calls);
      _done = true;
    }

   private:
    Scene& _scene;
    Calls& _calls;
    bool _done = false;
  };
  Spawner spawner(scene, calls);
  scene.AddFrameSystem(spawner, FrameOrder::Physics);
  loop.RunFrames(2);
  // The object appears after the first frame's FixedUpdate calls are over, so it begins with Start
  // and Update and gets its first FixedUpdate in the second frame.
  EXPECT_THAT(calls, ElementsAre("Start", "Update", "LateUpdate", "FixedUpdate", "Update", "LateUpdate"));
}

}  // namespace
}  // namespace vellomar
