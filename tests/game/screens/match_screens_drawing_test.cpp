#include <gtest/gtest.h>

#include <string>

#include "game/scene/match_screens_style.h"
#include "game/screens/match_screens_fixture.h"
#include "platform/render/generated_sprites.h"
#include "platform/render/render_system.h"
#include "platform/render/software_renderer.h"
#include "platform/render/sprite_atlas.h"

namespace vellomar {
namespace {

// The screens of a match drawn at phone size with the game's own sprites and font. The pictures
// are kept in the test temporary folder (vellomar_match_<screen>.png) to look at; a few pixels
// are checked so a screen that draws nothing, or draws under another, is caught.
// A phone and a tablet.
struct ScreenSize {
  int width, height;
  const char* name;
};
constexpr ScreenSize kSizes[] = {{1080, 1920, "1080x1920"}, {1536, 2048, "1536x2048"}};

class MatchScreensDrawingTest : public MatchScreensTest, public testing::WithParamInterface<ScreenSize> {
 protected:
  MatchScreensDrawingTest()
      : _atlas(_scene.AddSystem<SpriteAtlas>()), _renderer(_atlas, GetParam().width, GetParam().height) {
    AddGeneratedSprites(_atlas);
    _atlas.AddPngFolder(VELLOMAR_SOURCE_ASSETS "/sprites");
    RenderSystem::Install(_scene, _renderer, _atlas);
  }
  void SetUp() override {
    BuildScreens(GetParam().width, GetParam().height);
    // The camera and the canvas were enabled before there was anything to draw them.
    for (const char* name : {"Main Camera", "Canvas"}) {
      GameObject& object = Object(name);
      object.SetActive(false);
      object.SetActive(true);
    }
    ReadyAd();
  }
  void Draw(const std::string& screen) {
    Frames(kPanelFrames);
    ASSERT_TRUE(_renderer.SaveScreenshot(testing::TempDir() + "vellomar_match_" + screen + "_" +
                                         GetParam().name + ".png"));
  }
  // The pixel of a point of `on` (its units, from its centre).
  Rgba8 At(const std::string& on, float x, float y) {
    const Vec3 world = Object(on).transform().TransformPoint({x, y, 0.f});
    const Vec2 screen = _canvas->WorldToScreen(world.xy());
    // Screen points count from the bottom, pixels from the top.
    return _renderer.PixelAt(static_cast<int>(screen.x), GetParam().height - 1 - static_cast<int>(screen.y));
  }
  static bool Light(Rgba8 pixel) { return pixel.r > 200 && pixel.g > 200 && pixel.b > 200; }
  // Some pixel of the row through a label's middle is light: its text was drawn.
  bool WrittenAt(const std::string& on, float fromX, float toX, float y) {
    for (float x = fromX; x < toX; x += 1.f)
      if (Light(At(on, x, y))) return true;
    return false;
  }

  SpriteAtlas& _atlas;
  SoftwareRenderer _renderer;
};

TEST_P(MatchScreensDrawingTest, EachScreenOfAMatchDraws) {
  StartLevel(4);
  LaunchBall();
  Draw("gameplay");
  // The top bar's pause button, and the stage written in the bar.
  const Rgba8 pause = At("Pause", 50.f, 50.f);
  const Rgba8 blue = ToRgba8(MatchScreensStyle::kBlue);
  EXPECT_TRUE(pause.r == blue.r && pause.g == blue.g && pause.b == blue.b) << "the pause button is not drawn";
  EXPECT_TRUE(WrittenAt("StageText", -150.f, 150.f, 0.f)) << "the stage is not written";

  Tap("Pause");
  Draw("pause");
  EXPECT_TRUE(Shown("PauseContent"));
  EXPECT_TRUE(WrittenAt("Resume", -200.f, 200.f, 6.f)) << "Resume is not written";
  Tap("GiveUp");

  Draw("revive");
  ASSERT_TRUE(Shown("Revive"));
  EXPECT_TRUE(WrittenAt("ReviveButton", -200.f, 200.f, 6.f)) << "Revive is not written";

  Tap("SkipButton");
  LaunchBall();
  _match->EndMatch(MatchResult::WonGold, 3);
  Frames(120);
  Draw("end");
  ASSERT_TRUE(Shown("End"));
  // The middle star is lit: gold (shaded, as the disc's sprite is) beside its white shape.
  const Rgba8 star = At("Star1", -60.f, 0.f);
  EXPECT_TRUE(star.r > 200 && star.g > 140 && star.b < 120)
      << "the star is not lit: " << int(star.r) << "," << int(star.g) << "," << int(star.b);
  EXPECT_TRUE(WrittenAt("BigDiamondCounter", -160.f, 160.f, 0.f)) << "the diamonds are not written";
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, MatchScreensDrawingTest, testing::ValuesIn(kSizes),
                         [](const testing::TestParamInfo<ScreenSize>& info) {
                           return std::string(info.param.width == 1080 ? "Phone" : "Tablet");
                         });

}  // namespace
}  // namespace vellomar
