/*
 * Drives an animator on a wheel with an icon below it, either frame by frame through the loop or
 * directly with Advance. Parameters select a state, the state plays the clip of the same name, and
 * the clip's tracks turn the wheel or scale the icon. Clip ends and timed events reach the test
 * through two handlers that collect names in order. When no state's condition holds, playback
 * stops and the animated values return to where they were at rest.
 */
#include "platform/anim/animator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/core/log.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace vellomar {
namespace {

using ::testing::ElementsAre;

constexpr float kFrame = 1.f / 60.f;

// Seconds → frames at the headless step, rounded up.
int Frames(float seconds) { return static_cast<int>(std::ceil(seconds / kFrame - 1e-3f)); }

// Two full turns plus 45 degrees per slot, so slot 3 ends at 855. The empty path makes the track
// act on the animator's own object.
AnimationClip Spin(int slot, float length) {
  AnimationClip clip;
  clip.name = "Spin" + std::to_string(slot);
  clip.length = length;
  clip.tracks.push_back(
      {"", AnimatedProperty::Rotation, AnimationCurve::EaseInOut(0.f, 0.f, length, 720.f + 45.f * slot), {}});
  return clip;
}

// Scales the child named "Icon" from 1 up to 1.2 at 0.25 s and back. It starts and ends on the
// same value with flat slopes, so the loop has no visible seam.
AnimationClip Pulse() {
  AnimationClip clip;
  clip.name = "Pulse";
  clip.length = 0.5f;
  clip.loop = true;
  clip.tracks.push_back({"Icon",
                         AnimatedProperty::Scale,
                         AnimationCurve{{0.f, 1.f, 0.f, 0.f}, {0.25f, 1.2f, 0.f, 0.f}, {0.5f, 1.f, 0.f, 0.f}},
                         {}});
  return clip;
}

struct AnimatorFixture : testing::Test {
  // Time is shared by the whole process, so a time scale set in one test must not reach the next.
  AnimatorFixture() { Time::Reset(); }
  ~AnimatorFixture() override { Time::Reset(); }

  std::vector<std::string> ends;
  std::vector<std::string> events;
  // The order of declaration matters: the loop needs the scene, and the icon needs the wheel as
  // its parent.
  Scene scene;
  FrameLoop loop{scene};
  GameObject& wheel = scene.CreateObject("Wheel");
  GameObject& icon = scene.CreateObject("Icon", &wheel.transform());
  Animator& animator = wheel.AddComponent<Animator>();

  // Hears nothing from before the call, which lets a test leave out the playback that went before.
  // The handlers write into the fixture, so they must not run after it is gone.
  void Listen(Animator& target) {
    target.OnClipEnd.Register(
        Handler<std::string>::Lambda([this](const std::string& name) { ends.push_back(name); }));
    target.OnEvent.Register(
        Handler<std::string>::Lambda([this](const std::string& name) { events.push_back(name); }));
  }
};

TEST_F(AnimatorFixture, IntegerStateChoosesTheSpinThatEndsOnItsSlot) {
  animator.AddInteger("State", 0);
  animator.AddClip(Spin(0, 1.f));
  animator.AddClip(Spin(3, 1.f));
  // State n selects the spin for slot n - 1, which keeps 0 free for idle.
  animator.AddState("Spin0", {AnimatorCondition::Int("State", 1)});
  animator.AddState("Spin3", {AnimatorCondition::Int("State", 4)});
  Listen(animator);

  loop.RunFrames(5);
  EXPECT_EQ(animator.currentClip(), nullptr);  // idle: no default clip
  EXPECT_EQ(wheel.transform().localRotation(), 0.f);

  animator.SetInteger("State", 4);
  loop.RunFrames(Frames(0.5f));
  EXPECT_EQ(animator.currentClipName(), "Spin3");
  // The ease is symmetric, so half the time gives half the angle, 427.5.
  EXPECT_NEAR(wheel.transform().localRotation(), (720.f + 135.f) / 2.f, 1.f);  // half way, eased
  EXPECT_TRUE(ends.empty());
  // Ten frames past the end, to show that the end is reported once and not on each frame that
  // follows.
  loop.RunFrames(Frames(0.5f) + 10);
  EXPECT_THAT(ends, ElementsAre("Spin3"));  // once, and the last frame holds
  EXPECT_FLOAT_EQ(wheel.transform().localRotation(), 720.f + 135.f);
  EXPECT_FALSE(animator.isPlaying());

  // Back to idle puts the rotation back at rest; the same state again starts from the beginning.
  animator.SetInteger("State", 0);
  loop.RunFrames(1);
  EXPECT_EQ(wheel.transform().localRotation(), 0.f);
  animator.SetInteger("State", 4);
  loop.RunFrames(Frames(1.f));
  EXPECT_THAT(ends, ElementsAre("Spin3", "Spin3"));
}

TEST_F(AnimatorFixture, LoopingPulseEndsEveryWrapAndLeavesNoScaleWhenStopped) {
  animator.AddBool("Pulse", false);
  animator.AddClip(Pulse());
  animator.AddState("Pulse", {AnimatorCondition::Bool("Pulse", true)});
  Listen(animator);
  // A resting scale that differs from the clip's 1, so the check after stopping can tell a
  // restored value from the clip's last one.
  icon.transform().SetLocalScale({0.8f, 0.8f, 1.f});

  animator.SetBool("Pulse", true);
  loop.RunFrames(15);  // a quarter second: the peak
  EXPECT_NEAR(icon.transform().localScale().x, 1.2f, 1e-3f);
  EXPECT_NEAR(icon.transform().localScale().y, 1.2f, 1e-3f);
  loop.RunFrames(60);  // two more wraps... and a half
  // 75 frames in all are 1.25 s, or two and a half rounds of the 0.5 s clip, hence two ends.
  EXPECT_EQ(ends.size(), 2u);
  EXPECT_TRUE(animator.isPlaying());

  animator.SetBool("Pulse", false);
  loop.RunFrames(1);
  EXPECT_EQ(icon.transform().localScale(), (Vec3{0.8f, 0.8f, 1.f}));
  EXPECT_EQ(animator.currentClip(), nullptr);
}

TEST_F(AnimatorFixture, PlaybackFollowsScaledOrUnscaledTime) {
  // The expected time is one second times the animator speed, and times the time scale too unless
  // the mode is unscaled.
  struct ModeCase {
    const char* name;
    AnimatorUpdateMode mode;
    float timeScale;
    float speed;
    float expectedTime;  // after one second of real time
  };
  const ModeCase kCases[] = {
      {"scaled, normal speed", AnimatorUpdateMode::Normal, 1.f, 1.f, 1.f},
      {"scaled, paused game", AnimatorUpdateMode::Normal, 0.f, 1.f, 0.f},
      {"unscaled, paused game", AnimatorUpdateMode::UnscaledTime, 0.f, 1.f, 1.f},
      {"scaled, half speed game", AnimatorUpdateMode::Normal, 0.5f, 1.f, 0.5f},
      {"double animator speed", AnimatorUpdateMode::Normal, 1.f, 2.f, 2.f},
  };
  for (const ModeCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The case before left its time scale set.
    Time::Reset();
    Scene local;
    FrameLoop localLoop(local);
    Animator& splash = local.CreateObject("Splash").AddComponent<Animator>();
    // Five seconds long, so that even the double-speed case, which reaches 2 s, stays clear of the
    // end.
    splash.AddClip({"SplashAnimation", 5.f, false, {}, {}});
    splash.SetUpdateMode(c.mode);
    splash.SetSpeed(c.speed);
    splash.Play("SplashAnimation");
    Time::SetTimeScale(c.timeScale);
    for (int i = 0; i < 60; ++i) localLoop.Frame(kFrame);
    EXPECT_NEAR(splash.time(), c.expectedTime, 1e-3f);
  }
}

TEST_F(AnimatorFixture, ALengthOnlyClipEndsAfterItsLength) {
  animator.AddClip({"SplashAnimation", 0.5f, false, {}, {}});
  Listen(animator);
  EXPECT_FLOAT_EQ(animator.FindClip("SplashAnimation")->length, 0.5f);
  animator.Play("SplashAnimation");
  // Half a second is 30 frames: nothing may end after 29, and the 30th must end it.
  loop.RunFrames(Frames(0.5f) - 1);
  EXPECT_TRUE(ends.empty());
  loop.RunFrames(1);
  EXPECT_THAT(ends, ElementsAre("SplashAnimation"));
  EXPECT_FLOAT_EQ(animator.normalizedTime(), 1.f);
}

TEST_F(AnimatorFixture, EventsFireInOrderAsPlaybackPassesThem) {
  AnimationClip clip{
      "Show", 1.f, false, {}, {{0.f, "begin"}, {0.5f, "middle"}, {0.25f, "quarter"}, {1.f, "end"}}};
  // The literal lists "quarter" after "middle", so the events are put in time order before the
  // clip is handed over.
  std::sort(clip.events.begin(), clip.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
  animator.AddClip(clip);
  Listen(animator);
  animator.Play("Show");
  // The event at time 0 fires inside Play, before any time has passed.
  EXPECT_THAT(events, ElementsAre("begin"));
  animator.Advance(0.3f);
  EXPECT_THAT(events, ElementsAre("begin", "quarter"));
  animator.Advance(5.f);  // one long stall passes the rest
  EXPECT_THAT(events, ElementsAre("begin", "quarter", "middle", "end"));
  EXPECT_THAT(ends, ElementsAre("Show"));
}

TEST_F(AnimatorFixture, AHandlerMayStartAnotherClip) {
  animator.AddClip({"First", 0.2f, false, {}, {}});
  animator.AddClip({"Second", 1.f, false, {}, {}});
  animator.OnClipEnd.Register(Handler<std::string>::Lambda([this](const std::string& name) {
    if (name == "First") animator.Play("Second");
  }));
  animator.Play("First");
  // Overshoots the first clip by 0.3 s. The second one still starts at 0: the surplus is not
  // carried over, and finishing the first clip must not overwrite what the handler started.
  animator.Advance(0.5f);
  EXPECT_EQ(animator.currentClipName(), "Second");
  EXPECT_FLOAT_EQ(animator.time(), 0.f);
}

TEST_F(AnimatorFixture, UnknownNamesAreRefusedWithALogLine) {
  animator.AddInteger("State", 2);
  // Capturing starts after the valid AddInteger, so the three warnings counted below belong to the
  // three refused calls.
  LogCapture log;
  animator.SetInteger("Stat", 1);
  animator.SetBool("State", true);  // wrong kind
  animator.Play("Nope");
  EXPECT_EQ(animator.GetInteger("State"), 2);
  EXPECT_EQ(animator.currentClip(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning), 3);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Stat\""));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Nope\""));
}

TEST_F(AnimatorFixture, ACloneAnimatesItsOwnSubtree) {
  animator.AddBool("Pulse", true);
  animator.AddClip(Pulse());
  animator.AddState("Pulse", {AnimatorCondition::Bool("Pulse", true)});
  // Puts the original one frame into the pulse before it is copied.
  loop.RunFrames(1);
  Listen(animator);
  GameObject& copy = scene.Instantiate(wheel);
  Animator& copied = *copy.GetComponent<Animator>();
  Transform& copyIcon = *copy.transform().Find("Icon");
  EXPECT_TRUE(copied.OnClipEnd.Action.empty());  // listeners stay with the original

  const Vec3 originalScale = icon.transform().localScale();
  // The copy takes over the playback time too: it is already one frame in, so a frame less than
  // 0.25 s brings it to the peak.
  copied.Advance(0.25f - kFrame);  // the copy's peak
  EXPECT_NEAR(copyIcon.localScale().x, 1.2f, 1e-3f);
  EXPECT_EQ(icon.transform().localScale(), originalScale);
  copied.SetBool("Pulse", false);
  copied.Advance(kFrame);
  // The exact 1 shows that the copy knows the resting scale, not the slightly enlarged one the
  // icon had when it was copied.
  EXPECT_EQ(copyIcon.localScale(), Vec3::One());
}

}  // namespace
}  // namespace vellomar
