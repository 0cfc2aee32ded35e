/*
 * Tests two slider helpers: one moves a slider from a start to an end over a set time and reports
 * the finish, the other passes on a slider's changes and its value at release. For the first, Make
 * builds an inactive bar with a counter on its finish event; activating the bar starts the run,
 * and tests step frames, sixty to the second, and read the slider. The second is driven by setting
 * a value and by a pointer press.
 */
#include "game/screens/ui_auto_slider.h"

#include <gtest/gtest.h>

#include "game/screens/ui_input_slider.h"
#include "platform/time/time.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_test_scene.h"

namespace vellomar {
namespace {

class UIAutoSliderTest : public testing::Test {
 protected:
  // Time is shared by the whole process, so it is reset on both sides of a test; the time scale of
  // 0 used for pausing would otherwise reach the next one if a test stopped halfway.
  UIAutoSliderTest() { Time::Reset(); }
  ~UIAutoSliderTest() override {
    _ui.scene.DestroyAll();
    Time::Reset();
  }
  UIAutoSlider& Make(float from, float to, float seconds, bool turnOff) {
    GameObject& object = _ui.Element("Bar", {0.f, 0.f}, {600.f, 60.f});
    // Kept inactive until the caller activates it, so the run starts with its range and duration
    // already set.
    object.SetActive(false);
    _slider = &object.AddComponent<Slider>();
    UIAutoSlider& bar = object.AddComponent<UIAutoSlider>();
    bar.initialFillRate = from;
    bar.finalFillRate = to;
    bar.totalTransitionTimeFillRate = seconds;
    bar.shouldTurnOffInFinalFillRateReached = turnOff;
    bar.SliderFinished.Register(Handler<>::Lambda([this] { ++_finished; }));
    return bar;
  }
  UiTestScene _ui;
  Slider* _slider = nullptr;
  int _finished = 0;
};

// From full to empty in five seconds: linear, and the finish one frame after it shows empty.
TEST_F(UIAutoSliderTest, EmptiesLinearlyAndFinishesAFrameAfterTheEnd) {
  UIAutoSlider& bar = Make(1.f, 0.f, 5.f, true);
  bar.gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(_slider->normalizedValue(), 1.f);
  _ui.RunFrames(150);
  // 150 frames are 2.5 of the 5 seconds, so half is left.
  EXPECT_NEAR(_slider->normalizedValue(), 0.5f, 0.01f);
  int frames = 150;
  // The limit of 400 frames ends the loop if the bar does not empty; the expected count is 5 × 60
  // = 300.
  while (_slider->normalizedValue() > 0.f && frames < 400) {
    _ui.RunFrames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 300, 2);
  EXPECT_EQ(_finished, 0);
  EXPECT_TRUE(bar.gameObject().activeSelf());
  _ui.RunFrames(1);
  EXPECT_EQ(_finished, 1);
  EXPECT_FALSE(bar.gameObject().activeSelf());
  _ui.RunFrames(30);
  // Further frames must not report the finish again.
  EXPECT_EQ(_finished, 1);
}

TEST_F(UIAutoSliderTest, EqualStartAndEndFinishOneFrameAfterTheStartAndCanStayShown) {
  UIAutoSlider& bar = Make(0.5f, 0.5f, 3.f, false);
  bar.gameObject().SetActive(true);
  EXPECT_EQ(_finished, 0);
  _ui.RunFrames(1);
  EXPECT_EQ(_finished, 1);
  EXPECT_TRUE(bar.gameObject().activeSelf());
  // Equal ends leave no span to divide, and the slider then reads 1, not the 0.5 it was given.
  EXPECT_FLOAT_EQ(_slider->normalizedValue(), 1.f);
}

TEST_F(UIAutoSliderTest, RestartFillStartsOverAndStandsStillWhilePaused) {
  UIAutoSlider& bar = Make(0.f, 2.f, 1.f, true);
  bar.gameObject().SetActive(true);
  _ui.RunFrames(30);
  // Halfway from 0 to 2 is 1, yet the slider reads 0.5: it shows the share of the bar's own span,
  // not the raw rate.
  EXPECT_NEAR(_slider->normalizedValue(), 0.5f, 0.03f);
  bar.RestartFill();
  EXPECT_FLOAT_EQ(_slider->normalizedValue(), 0.f);
  // Paused, the bar stands at most a frame's step from the start.
  Time::SetTimeScale(0.f);
  _ui.RunFrames(120);
  // One frame of a one-second run moves the bar by 1/60, about 0.017, which stays within the
  // tolerance.
  EXPECT_NEAR(_slider->normalizedValue(), 0.f, 0.02f);
  EXPECT_EQ(_finished, 0);
  Time::SetTimeScale(1.f);
  // Seventy frames cover the 60 of a full run and the later finish frame. A count of one also
  // shows that the run cut off by RestartFill reported no finish.
  _ui.RunFrames(70);
  EXPECT_EQ(_finished, 1);
}

TEST(UIInputSliderTest, ForwardsChangesAndTheValueAtRelease) {
  UiTestScene ui;
  GameObject& object = ui.Element("Volume", {0.f, 0.f}, {600.f, 80.f});
  object.AddComponent<Image>();
  Slider& slider = object.AddComponent<Slider>();
  UIInputSlider& input = object.AddComponent<UIInputSlider>();
  std::vector<float> changes, ends;
  input.OnValueChanged.Register(Handler<float>::Lambda([&](float v) { changes.push_back(v); }));
  input.OnValueChangedEnded.Register(Handler<float>::Lambda([&](float v) { ends.push_back(v); }));
  slider.SetValue(0.25f);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FLOAT_EQ(changes[0], 0.25f);
  // Setting the value from code counts as a change but not as a release.
  EXPECT_TRUE(ends.empty());
  // Pressing three quarters of the way along, then releasing.
  const Vec2 at = ui.ScreenOf({150.f, 0.f});
  ui.events->PointerDown(at);
  ui.events->PointerUp(at);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_NEAR(ends[0], 0.75f, 0.02f);
  EXPECT_NEAR(changes.back(), 0.75f, 0.02f);
}

}  // namespace
}  // namespace vellomar
