#include "platform/app/replay_session.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/app/controller_input.h"
#include "platform/app/input_recorder.h"
#include "platform/app/script_driver.h"
#include "platform/app/ui_input.h"
#include "platform/scene/scene.h"
#include "platform/time/clock.h"
#include "platform/time/random.h"
#include "platform/time/time.h"
#include "support/temp_directory.h"

namespace vellomar {
namespace {

// What a frame of the game sees from outside: its time step, the clock, a random draw and the
// controllers' direction (the keyboard's arrows, while captured).
struct Seen {
  float step;
  int64_t clockMicroseconds;
  float random;
  float direction;
  bool operator==(const Seen&) const = default;
};

// Logs every frame; the player's part (pushing window events as a person at the keys would)
// only when `plays`.
class Observer final : public Cloneable<Observer> {
 public:
  Observer(ControllerInput& pads, bool plays) : _pads(&pads), _plays(plays) {}
  void Update() override {
    seen.push_back(Seen{
        Time::unscaledDeltaTime(),
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::UtcNow().time_since_epoch()).count(),
        Random::Value(), _pads->direction().x});
    if (!_plays) return;
    const int frame = static_cast<int>(seen.size());
    if (frame == 5) Push(SDL_KEYDOWN, SDLK_RIGHT);
    if (frame == 12) Push(SDL_KEYUP, SDLK_RIGHT);
    if (frame == 20) Push(SDL_KEYDOWN, SDLK_LEFT);
    // Escape, where nothing takes it as back, ends the run: the replay must end there too.
    if (frame == 30) Push(SDL_KEYDOWN, SDLK_ESCAPE);
  }
  std::vector<Seen> seen;

 private:
  static void Push(uint32_t type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
  }
  ControllerInput* _pads;
  bool _plays;
};

class ReplaySessionTest : public ::testing::Test {
 protected:
  ReplaySessionTest() { Time::Reset(); }
  ~ReplaySessionTest() override {
    Time::Reset();
    Clock::Reset();
  }

  static Options Run(bool headless) {
    Options options;
    options.headless = headless;
    options.width = 180;
    options.height = 320;
    options.seed = 11;
    options.frames = 200;
    return options;
  }
  static Observer& Watch(Application& application, bool plays) {
    UiInput::Install(application);
    ControllerInput& pads = *application.scene().GetSystem<ControllerInput>();
    pads.SetCaptured(true);
    return application.scene().CreateObject("observer").AddComponent<Observer>(pads, plays);
  }

  TempDirectory _folder;
};

TEST_F(ReplaySessionTest, AWindowsRunReplaysWithItsOwnTimeStepsInputsAndClock) {
  const auto file = _folder / "window.replay";
  std::vector<Seen> recorded;
  {
    Application application(Run(false), VELLOMAR_SOURCE_ASSETS);
    if (!application.ready()) GTEST_SKIP() << "no window can be opened here";
    std::string error;
    InputRecorder* recorder = InputRecorder::Install(application, file, error);
    ASSERT_NE(recorder, nullptr) << error;
    Observer& observer = Watch(application, true);
    EXPECT_EQ(application.Run(), 0);
    ASSERT_TRUE(recorder->Finish());
    recorded = observer.seen;
  }
  // The player's keys reached the game and ended it; the window's steps are its own, not fixed.
  ASSERT_EQ(recorded.size(), 30u);
  EXPECT_EQ(recorded[6].direction, 1.f);
  EXPECT_EQ(recorded[14].direction, 0.f);
  EXPECT_EQ(recorded[25].direction, -1.f);
  std::set<float> steps;
  for (const Seen& seen : recorded) steps.insert(seen.step);
  EXPECT_GT(steps.size(), 1u);

  Time::Reset();
  const ParsedReplay replay = LoadReplay(file);
  ASSERT_TRUE(replay.replay) << replay.error;
  EXPECT_FALSE(replay.replay->fixedSteps);
  // Played back headless, far from the recording's moment and seed: all comes from the file.
  Random::Seed(999);
  Clock::AdvanceBy(std::chrono::hours(-48));
  Clock::Reset();
  Options options = Run(true);
  std::string error;
  ASSERT_TRUE(ApplyReplayOptions(*replay.replay, options, error)) << error;
  EXPECT_EQ(options.seed, 11u);
  Application application(options, VELLOMAR_SOURCE_ASSETS);
  ASSERT_TRUE(application.ready());
  ReplaySession session(application, *replay.replay, file.string());
  Observer& observer = Watch(application, false);
  ScriptDriver driver;
  EXPECT_EQ(session.Run(driver), 0);
  EXPECT_EQ(observer.seen, recorded);
}

}  // namespace
}  // namespace vellomar

namespace vellomar {
namespace {

TEST(ApplyReplayOptions, TheReplaysStartReplacesTheCommandLinesAndABadOptionIsNamed) {
  ParsedReplay parsed = ParseReplay(
      "vellomar-replay 1\nseed 9\nclock 0 0\noption --size 300x400\noption --level 2-3\nsteps fixed\nend 0\n",
      "a");
  ASSERT_TRUE(parsed.replay) << parsed.error;
  Options options;
  options.level = LevelNumber{1, 1};
  options.seed = 1;
  options.headless = true;
  std::string error;
  ASSERT_TRUE(ApplyReplayOptions(*parsed.replay, options, error)) << error;
  EXPECT_EQ(options.seed, 9u);
  EXPECT_EQ(options.level, (LevelNumber{2, 3}));
  EXPECT_EQ(options.width, 300);
  EXPECT_EQ(options.height, 400);
  EXPECT_TRUE(options.headless);  // how to show it stays the command line's

  parsed = ParseReplay("vellomar-replay 1\nseed 9\nclock 0 0\noption --size 12\nsteps fixed\nend 0\n", "a");
  ASSERT_TRUE(parsed.replay) << parsed.error;
  EXPECT_FALSE(ApplyReplayOptions(*parsed.replay, options, error));
  EXPECT_NE(error.find("--size"), std::string::npos) << error;
}

}  // namespace
}  // namespace vellomar
