#include "platform/sdk/ads_overlay.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/sdk/ads_desktop_sdk.h"
#include "platform/time/time.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_test_scene.h"

namespace vellomar {
namespace {

class AdsOverlayTest : public testing::Test {
 protected:
  AdsOverlayTest() {
    Time::Reset();
    DesktopAdsSdk::Settings settings;
    settings.fillRate = 1.f;
    settings.initializeSeconds = 0.f;
    settings.loadSeconds = 0.f;
    settings.videoSeconds = 3.f;
    overlay = &AdsOverlay::Install(ui.scene, ui.canvasRect(), settings);
    sdk = dynamic_cast<DesktopAdsSdk*>(&Ads::Sdk());
    sdk->OnRewardedAdReceivedRewardEvent.Register(
        Handler<std::string, AdReward, AdInfo>::Lambda([this](std::string, AdReward, AdInfo) { ++rewards; }));
    sdk->OnRewardedAdHiddenEvent.Register(
        Handler<std::string, AdInfo>::Lambda([this](std::string, AdInfo) { ++hidden; }));
    sdk->SetSdkKey("key");
    sdk->InitializeSdk();
    sdk->LoadRewardedAd("u");
    ui.RunFrames(2);
  }
  ~AdsOverlayTest() override {
    Ads::Install(nullptr);
    Time::Reset();
  }

  // The overlay fills the canvas; its close button sits near the top right corner.
  Vec2 CloseButtonCentre() { return {1080.f * (0.89f - 0.5f), 1920.f * (0.935f - 0.5f)}; }

  UiTestScene ui;
  DesktopAdsSdk* sdk = nullptr;
  AdsOverlay* overlay = nullptr;
  int rewards = 0;
  int hidden = 0;
};

TEST_F(AdsOverlayTest, ShowsACountdownWhileTheAdvertisementRuns) {
  ASSERT_TRUE(sdk->IsLoaded("u"));
  EXPECT_FALSE(overlay->panel()->activeSelf());
  sdk->ShowRewardedAd("u");
  ui.RunFrames(1);
  EXPECT_TRUE(overlay->panel()->activeSelf());
  EXPECT_EQ(overlay->countdown()->text(), "3");
  ui.RunFrames(70);  // a little over a second of real time
  EXPECT_EQ(overlay->countdown()->text(), "2");
  ui.RunFrames(120);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(overlay->panel()->activeSelf());
}

TEST_F(AdsOverlayTest, CloseButtonEndsItWithoutReward) {
  sdk->ShowRewardedAd("u");
  ui.RunFrames(30);
  ui.Click(CloseButtonCentre());
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(rewards, 0);
  ui.RunFrames(1);
  EXPECT_FALSE(overlay->panel()->activeSelf());
  ui.RunFrames(300);
  EXPECT_EQ(rewards, 0);
}

TEST_F(AdsOverlayTest, DoesNothingWhileAnotherSdkIsInstalled) {
  sdk->ShowRewardedAd("u");
  Ads::Install(nullptr);
  ui.RunFrames(2);
  EXPECT_FALSE(overlay->panel()->activeSelf());
}

TEST_F(AdsOverlayTest, RunsInRealTimeWhilePaused) {
  Time::SetTimeScale(0.f);
  sdk->ShowRewardedAd("u");
  ui.RunFrames(3 * 60 + 2);
  EXPECT_EQ(rewards, 1);
}

}  // namespace
}  // namespace vellomar
