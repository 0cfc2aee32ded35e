#include "game/screens/ui_splash.h"

#include <gtest/gtest.h>

#include "menu_screens_fixture.h"

namespace vellomar {
namespace {

using UISplashTest = MenuScreensTest;

TEST_F(UISplashTest, AFreshStartShowsTheSplashForItsAnimationThenTheMenu) {
  EXPECT_TRUE(Shown("Canvas/Splash"));
  EXPECT_FALSE(Shown("Canvas/Menu"));
  EXPECT_TRUE(_splash->waiting());

  // A little before the animation's end the splash is still up.
  Frames(static_cast<int>(kSplashSeconds * 60.f) - 20);
  EXPECT_FALSE(StateActive(UIStates::Menu));
  EXPECT_TRUE(Shown("Canvas/Splash"));

  Frames(22);
  EXPECT_TRUE(StateActive(UIStates::Menu));
  EXPECT_FALSE(StateActive(kSplashState)) << "the menu replaces the splash in their layer";
  Settle();
  EXPECT_TRUE(Shown("Canvas/Menu"));
  EXPECT_FALSE(Shown("Canvas/Splash"));
  EXPECT_FALSE(_splash->waiting());
}

TEST_F(UISplashTest, TheWaitIsInGameTime) {
  Time::SetTimeScale(0.f);
  Frames(static_cast<int>(kSplashSeconds * 60.f) + 30);
  EXPECT_FALSE(StateActive(UIStates::Menu));
  Time::SetTimeScale(1.f);
  Frames(static_cast<int>(kSplashSeconds * 60.f) + 2);
  EXPECT_TRUE(StateActive(UIStates::Menu));
}

// A level asked for at start-up takes the screen while the splash waits: the menu must not
// replace the level when the wait would have ended, neither once the splash's panel has hidden
// nor when the wait ends in the frames before the panel notices (it looks every 10 frames).
TEST_F(UISplashTest, ALevelLoadedDuringTheWaitIsNotReplacedByTheMenu) {
  _splash->SplashAnimation.length = 1.95f;  // 117 frames: the wait ends between two looks
  for (const int loadedAfter : {50, 112}) {
    SCOPED_TRACE(loadedAfter);
    States().SetState(kSplashState, true);
    int shownFor = 0;  // frames since the panel showed and the wait began
    while (!_splash->waiting() && shownFor++ < 2 * UIPanel::FrameUpdate) Frames(1);
    ASSERT_TRUE(_splash->waiting());
    Frames(loadedAfter);
    ASSERT_TRUE(Match().LoadMatch(0, 3));
    Frames(30);
    EXPECT_TRUE(StateActive(UIStates::Game));
    EXPECT_FALSE(StateActive(UIStates::Menu));
    EXPECT_FALSE(Shown("Canvas/Splash"));
    EXPECT_FALSE(_splash->waiting());
  }
}

TEST_F(UISplashTest, ShownAgainItWaitsAgain) {
  ToMenu();
  ASSERT_TRUE(StateActive(UIStates::Menu));
  Open(kSplashState);
  EXPECT_FALSE(StateActive(UIStates::Menu));
  Frames(static_cast<int>(kSplashSeconds * 60.f) + 2);
  EXPECT_TRUE(StateActive(UIStates::Menu));
}

TEST_F(UISplashTest, TheTaglineFollowsTheLanguage) {
  Frames(2);  // the string tables finish starting a frame after they are asked
  EXPECT_EQ(TextOf("Canvas/Splash/Tagline/Label"), "Break every brick");
  Localization::Library().SelectLocale(1);
  EXPECT_EQ(TextOf("Canvas/Splash/Tagline/Label"), "Quebre todos os tijolos");
  Localization::Library().SelectLocale(2);
  EXPECT_EQ(TextOf("Canvas/Splash/Tagline/Label"), "Rompe todos los ladrillos");
}

}  // namespace
}  // namespace vellomar
