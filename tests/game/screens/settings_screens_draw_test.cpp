#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/software_renderer.h"
#include "settings_screens_fixture.h"

namespace vellomar {
namespace {

// The settings and rating popups drawn as a phone shows them, in the shapes of a tall phone
// and a tablet. With VELLOMAR_SCREENSHOT_DIR set, each drawing is also written there as a PNG.
struct ScreenSize {
  int width;
  int height;
};

class SettingsScreensDrawTest : public SettingsScreensTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  void StartDrawing() {
    Start();
    _renderer = std::make_unique<SoftwareRenderer>(*_scene.GetSystem<SpriteAtlas>(), GetParam().width,
                                                   GetParam().height);
    Screen::SetSize(GetParam().width, GetParam().height);
    _camera = _scene.Find("Main Camera", true)->GetComponent<Camera>();
    _camera->SetPixelSize(GetParam().width, GetParam().height);  // as the render system does for its target
    Settle();
  }

  void Draw(const std::string& name) {
    _renderer->BeginFrame({0.07f, 0.09f, 0.2f, 1.f});
    _canvas->Draw(*_renderer, _camera->projection());
    _renderer->EndFrame();
    if (const char* folder = std::getenv("VELLOMAR_SCREENSHOT_DIR")) {
      const std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
      EXPECT_TRUE(_renderer->SaveScreenshot(std::filesystem::path(folder) / (name + "_" + size + ".png")));
    }
  }
  // The pixel at `across` of the width of an object's rectangle (near its left edge by default),
  // half-way up: clear of its label.
  Rgba8 PixelOf(const std::string& path, float across = 0.1f) {
    const auto corners = static_cast<RectTransform&>(_scene.Find(path, true)->transform()).GetWorldCorners();
    const Vec2 point{corners[0].x + (corners[2].x - corners[0].x) * across,
                     (corners[0].y + corners[2].y) * 0.5f};
    const Vec2 screen = _canvas->WorldToScreen(point);
    // Renderer rows run downwards; screen points upwards.
    return _renderer->PixelAt(static_cast<int>(screen.x), GetParam().height - 1 - static_cast<int>(screen.y));
  }

  std::unique_ptr<SoftwareRenderer> _renderer;
  Camera* _camera = nullptr;
};

TEST_P(SettingsScreensDrawTest, TheSoundSwitchAndTheCurrentLanguageStandOut) {
  StartDrawing();
  SetState(kSettingsState, true);
  Draw("settings");
  const Rgba8 on = PixelOf("Canvas/Settings/Card/SoundRow/BtnAudio", 0.95f);
  EXPECT_GT(on.g, on.r + 60) << "the sound plays: the switch shows its green face";
  const Rgba8 current = PixelOf("Canvas/Settings/Card/Languages/BtnLangEN");
  const Rgba8 other = PixelOf("Canvas/Settings/Card/Languages/BtnLangPT");
  EXPECT_GT(current.g, other.g + 60) << "the current language is lit";

  Press("Canvas/Settings/Card/SoundRow/BtnAudio");
  Press("Canvas/Settings/Card/Languages/BtnLangPT");
  Settle();
  Draw("settings_muted_pt");
  const Rgba8 off = PixelOf("Canvas/Settings/Card/SoundRow/BtnAudio", 0.95f);
  EXPECT_LT(off.g, on.g - 60);
}

TEST_P(SettingsScreensDrawTest, TheRatingPopups) {
  StartDrawing();
  SetState(UIStates::RatePopup, true);
  Draw("rate_prompt");
  const Rgba8 rate = PixelOf("Canvas/PreRateUsPopup/Card/rateButton");
  EXPECT_GT(rate.r, 200);
  EXPECT_GT(rate.g, 150) << "rating is the gold button";
  SetState(UIStates::RatePopup, false);
  SetState(kRateUsState, true);
  Draw("rate_us");
  SetState(kRateUsState, false);
  Language().SetLocale(1, true);
  SetState(UIStates::RatePopup, true);
  Draw("rate_prompt_pt");
  Language().SetLocale(2, true);
  Settle();
  Draw("rate_prompt_es");
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsScreensDrawTest,
                         ::testing::Values(ScreenSize{1080, 1920}, ScreenSize{1536, 2048}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace vellomar
