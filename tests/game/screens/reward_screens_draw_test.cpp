#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/scene/lucky_wheel_screen.h"
#include "game/screens/ui_daily_reward_holder.h"
#include "platform/render/software_renderer.h"
#include "reward_screens_fixture.h"

namespace vellomar {
namespace {

// The reward screens drawn as a phone shows them, in the shapes of a tall phone and a tablet.
// With VELLOMAR_SCREENSHOT_DIR set, each drawing is also written there as a PNG.
struct ScreenSize {
  int width;
  int height;
};

class RewardScreensDrawTest : public RewardScreensTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  RewardScreensDrawTest()
      : _renderer(*_world.scene.GetSystem<SpriteAtlas>(), GetParam().width, GetParam().height) {
    Screen::SetSize(GetParam().width, GetParam().height);
    _camera->SetPixelSize(GetParam().width, GetParam().height);  // as the render system does for its target
    Settle();
  }

  void Draw(const std::string& name) {
    _renderer.BeginFrame({0.07f, 0.09f, 0.2f, 1.f});
    _canvas->Draw(_renderer, _camera->projection());
    _renderer.EndFrame();
    if (const char* folder = std::getenv("VELLOMAR_SCREENSHOT_DIR")) {
      const std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
      EXPECT_TRUE(_renderer.SaveScreenshot(std::filesystem::path(folder) / (name + "_" + size + ".png")));
    }
  }
  // The pixel near the left edge of an object's rectangle, half-way up: clear of its label.
  Rgba8 PixelOf(const std::string& path) {
    const auto corners = static_cast<RectTransform&>(Object(path).transform()).GetWorldCorners();
    const Vec2 point{corners[0].x + (corners[2].x - corners[0].x) * 0.1f,
                     (corners[0].y + corners[2].y) * 0.5f};
    const Vec2 screen = _canvas->WorldToScreen(point);
    // Renderer rows run downwards; screen points upwards.
    return _renderer.PixelAt(static_cast<int>(screen.x), GetParam().height - 1 - static_cast<int>(screen.y));
  }

  SoftwareRenderer _renderer;
};

TEST_P(RewardScreensDrawTest, TheDueDayStandsOutAndThePopupDimsWhatIsBehind) {
  Open(UIStates::DailyRewards);
  Draw("daily_rewards");
  const Rgba8 due = PixelOf("Canvas/DailyRewards/Card/Days/Day1/BtnClaim");
  const Rgba8 waiting = PixelOf("Canvas/DailyRewards/Card/Days/Day2/BtnClaim");
  EXPECT_GT(due.g, due.r);
  EXPECT_GT(due.g, waiting.g + 40) << "a day not due is drawn dimmed";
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
  _random.QueueInt(0);
  Click("Canvas/LuckyWheel/Card/BtnSpin");
  Frames(40);
  Draw("lucky_wheel_spinning");
  Frames(static_cast<int>(LuckyWheelLayout::kSpinSeconds * 60.f));
  Settle();
  Draw("lucky_wheel_popup");
  const Rgba8 twice = PixelOf("Canvas/RewardPopUp/Card/BtnDoubleRewards");
  EXPECT_GT(twice.r, 200);
  EXPECT_GT(twice.g, 150) << "the doubling offer is the gold button";
}

INSTANTIATE_TEST_SUITE_P(Screens, RewardScreensDrawTest,
                         ::testing::Values(ScreenSize{1080, 1920}, ScreenSize{1536, 2048}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace vellomar
