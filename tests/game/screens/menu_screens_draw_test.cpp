/*
 * Draws the start-up screens into a software renderer and compares single pixels of the result.
 * The fixture builds and steers the real screens, while ScreenDrawing renders their canvas at the
 * size given by the test parameter. A pixel is read from the last drawing, so Draw must come
 * before PixelOf.
 */
#include <gtest/gtest.h>

#include <string>

#include "menu_screens_fixture.h"
#include "platform/ui/image.h"
#include "screen_drawing.h"

namespace vellomar {
namespace {

// The splash, the menu and the level selection drawn as a phone and a tablet show them.
class MenuScreensDrawTest : public MenuScreensTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  // The fixture lays the canvas out at 1080 x 1920; ScreenDrawing then changes the screen and
  // camera size, and Settle runs frames at the new size.
  MenuScreensDrawTest() : _drawing(*_world.scene.GetSystem<SpriteAtlas>(), *_camera, *_canvas, GetParam()) {
    Settle();
  }

  void Draw(const std::string& name) { _drawing.Draw(name); }
  Rgba8 PixelOf(const std::string& path) { return _drawing.PixelOf(Object(path)); }

  ScreenDrawing _drawing;
};

TEST_P(MenuScreensDrawTest, TheSplashThenTheMenuWithPlayStandingOut) {
  // The splash lasts 2 seconds, 120 frames at 60 a second, so 60 frames in it is still up.
  Frames(60);
  Draw("splash");
  EXPECT_TRUE(Object("Canvas/Splash/Logo/Emblem").GetComponent<Image>()->sprite().valid())
      << "the game's emblem";

  AdReady();  // so the menu offers its gift
  ToMenu();
  // The results are saved with the menu already up, so it is left and reopened before the drawing.
  Save().SetLevelResult(0, 0, MatchResult::WonGold);
  Save().SetLevelResult(0, 1, MatchResult::WonSilver);
  Open(UIStates::LevelSelect);
  Open(UIStates::Menu);
  Draw("menu");
  const Rgba8 play = PixelOf("Canvas/Menu/PlayButton");
  EXPECT_GT(play.r, 200);
  EXPECT_GT(play.r, play.b + 80) << "Play is the orange button";
  const Rgba8 world = PixelOf("Canvas/Menu/Worlds/World1/WorldProgression/Fill");
  EXPECT_GT(world.g, world.b + 60) << "world 1's progress is drawn in green";
}

TEST_P(MenuScreensDrawTest, ClosedLevelsAreDarkerThanOpenOnes) {
  ToMenu();
  // Saved levels count from 0 and objects from 1: results for 0 and 1 belong to Level1 and Level2,
  // so Level3 is the next one open and Level4 is still closed.
  Save().SetLevelResult(0, 0, MatchResult::WonGold);
  Save().SetLevelResult(0, 1, MatchResult::WonBronze);
  Click("Canvas/Menu/Worlds/World1");
  Settle();
  Draw("level_select");
  const Rgba8 open = PixelOf("Canvas/LevelSelect/Levels/Level3");
  const Rgba8 closed = PixelOf("Canvas/LevelSelect/Levels/Level4");
  EXPECT_GT(open.b, closed.b + 60);
  const Rgba8 won = PixelOf("Canvas/LevelSelect/Levels/Level1");
  EXPECT_GT(won.r, 200);
  EXPECT_GT(won.r, won.b + 80) << "a level with a medal has a golden rim";
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuScreensDrawTest,
                         ::testing::Values(ScreenSize{1080, 1920}, ScreenSize{1536, 2048}), ScreenSizeName);

}  // namespace
}  // namespace vellomar
