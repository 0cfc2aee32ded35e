/*
 * Renders the daily rewards, the lucky wheel and the popup each of them leads to, then checks
 * colours at single points. Clicks go through the fixture's real canvas, and frames are run by
 * hand so that panels and the spin advance before each drawing. PixelOf reads the latest drawing,
 * so a colour needed for a later comparison is kept in a variable before the next Draw.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/scene/lucky_wheel_screen.h"
#include "game/screens/ui_daily_reward_holder.h"
#include "reward_screens_fixture.h"
#include "screen_drawing.h"

namespace vellomar {
namespace {

// The reward screens drawn as a phone shows them, in the shapes of a tall phone and a tablet.
class RewardScreensDrawTest : public RewardScreensTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  RewardScreensDrawTest() : _drawing(*_world.scene.GetSystem<SpriteAtlas>(), *_camera, *_canvas, GetParam()) {
    Settle();
  }

  void Draw(const std::string& name) { _drawing.Draw(name); }
  Rgba8 PixelOf(const std::string& path) { return _drawing.PixelOf(Object(path)); }

  ScreenDrawing _drawing;
};

TEST_P(RewardScreensDrawTest, TheDueDayStandsOutAndThePopupDimsWhatIsBehind) {
  Open(UIStates::DailyRewards);
  Draw("daily_rewards");
  const Rgba8 due = PixelOf("Canvas/DailyRewards/Card/Days/Day1/BtnClaim");
  const Rgba8 waiting = PixelOf("Canvas/DailyRewards/Card/Days/Day2/BtnClaim");
  EXPECT_GT(due.g, due.r);
  EXPECT_GT(due.g, waiting.g + 40) << "a day not due is drawn dimmed";
  // Sampled before the popup opens and again at the same place afterwards; a blue of 200 here must
  // fall below 160 there.
  const Rgba8 cardBefore = PixelOf("Canvas/DailyRewards/Card/HintArea");

  Click("Canvas/DailyRewards/Card/Days/Day1/BtnClaim");
  Settle();
  ASSERT_TRUE(Shown("Canvas/RewardPopUp"));
  Draw("daily_reward_popup");
  const Rgba8 cardBehind = PixelOf("Canvas/DailyRewards/Card/HintArea");
  EXPECT_LT(cardBehind.b + 40, cardBefore.b) << "the popup dims the screen behind it";
}

TEST_P(RewardScreensDrawTest, TheWheelAndItsPopup) {
  Open(kLuckyWheelState);
  Draw("lucky_wheel");
  EXPECT_GT(PixelOf("Canvas/LuckyWheel/Card/BtnSpin").g, 150);
  // Queued ahead of the click, because the click starts the spin.
  _random.QueueInt(0);
  Click("Canvas/LuckyWheel/Card/BtnSpin");
  // 40 frames are two thirds of a second, for a picture of the wheel under way. The full spin time
  // is then run on top, so the spin ends with those 40 frames to spare before Settle lets the
  // popup's panel follow.
  Frames(40);
  Draw("lucky_wheel_spinning");
  Frames(static_cast<int>(LuckyWheelLayout::kSpinSeconds * 60.f));
  Settle();
  Draw("lucky_wheel_popup");
  const Rgba8 twice = PixelOf("Canvas/RewardPopUp/Card/BtnDoubleRewards");
  EXPECT_GT(twice.r, 200);
  EXPECT_GT(twice.g, 150) << "the doubling offer is the gold button";
}

// Each test runs once per size, with the size as its name's suffix, such as 1080x1920.
INSTANTIATE_TEST_SUITE_P(Screens, RewardScreensDrawTest,
                         ::testing::Values(ScreenSize{1080, 1920}, ScreenSize{1536, 2048}), ScreenSizeName);

}  // namespace
}  // namespace vellomar
