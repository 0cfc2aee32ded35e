/*
 * Runs the advertisement overlay in a test scene, frame by frame, together with the desktop SDK
 * that its Install sets up. The SDK is told to show an advertisement, the frames move it on, and
 * the tests read the panel, the countdown and the counted events.
 */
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
    // Time is static state shared between tests, so it is reset here and again in the destructor.
    Time::Reset();
    DesktopAdsSdk::Settings settings;
    settings.fillRate = 1.f;
    settings.initializeSeconds = 0.f;
    settings.loadSeconds = 0.f;
    settings.videoSeconds = 3.f;
    _overlay = &AdsOverlay::Install(_ui.scene, _ui.canvasRect(), settings);
    _sdk = dynamic_cast<DesktopAdsSdk*>(&Ads::Sdk());
    _sdk->OnRewardedAdReceivedRewardEvent.Register(Handler<std::string, AdReward, AdInfo>::Lambda(
        [this](std::string, AdReward, AdInfo) { ++_rewards; }));
    _sdk->OnRewardedAdHiddenEvent.Register(
        Handler<std::string, AdInfo>::Lambda([this](std::string, AdInfo) { ++_hidden; }));
    _sdk->SetSdkKey("key");
    _sdk->InitializeSdk();
    _sdk->LoadRewardedAd("u");
    _ui.RunFrames(2);
  }
  ~AdsOverlayTest() override {
    // Uninstalls the SDK while the counters its handlers write to still exist; members are
    // destroyed after this body.
    Ads::Install(nullptr);
    Time::Reset();
  }

  // The overlay fills the canvas; its close button sits near the top right corner.
  Vec2 CloseButtonCentre() { return {1080.f * (0.89f - 0.5f), 1920.f * (0.935f - 0.5f)}; }

  UiTestScene _ui;
  DesktopAdsSdk* _sdk = nullptr;
  AdsOverlay* _overlay = nullptr;
  int _rewards = 0;
  int _hidden = 0;
};

TEST_F(AdsOverlayTest, ShowsACountdownWhileTheAdvertisementRuns) {
  ASSERT_TRUE(_sdk->IsLoaded("u"));
  EXPECT_FALSE(_overlay->panel()->activeSelf());
  _sdk->ShowRewardedAd("u");
  _ui.RunFrames(1);
  EXPECT_TRUE(_overlay->panel()->activeSelf());
  EXPECT_EQ(_overlay->countdown()->text(), "3");
  _ui.RunFrames(70);  // a little over a second of real time
  // About 71 frames at 60 a second leave some 1.8 of the 3 seconds, shown as 2, so the fraction is
  // not simply cut off.
  EXPECT_EQ(_overlay->countdown()->text(), "2");
  _ui.RunFrames(120);
  EXPECT_EQ(_rewards, 1);
  EXPECT_EQ(_hidden, 1);
  EXPECT_FALSE(_overlay->panel()->activeSelf());
}

TEST_F(AdsOverlayTest, CloseButtonEndsItWithoutReward) {
  _sdk->ShowRewardedAd("u");
  _ui.RunFrames(30);
  _ui.Click(CloseButtonCentre());
  EXPECT_EQ(_hidden, 1);
  EXPECT_EQ(_rewards, 0);
  _ui.RunFrames(1);
  EXPECT_FALSE(_overlay->panel()->activeSelf());
  // Five more seconds, longer than the whole video, give a late reward time to show itself.
  _ui.RunFrames(300);
  EXPECT_EQ(_rewards, 0);
}

TEST_F(AdsOverlayTest, DoesNothingWhileAnotherSdkIsInstalled) {
  _sdk->ShowRewardedAd("u");
  Ads::Install(nullptr);
  _ui.RunFrames(2);
  EXPECT_FALSE(_overlay->panel()->activeSelf());
}

TEST_F(AdsOverlayTest, RunsInRealTimeWhilePaused) {
  Time::SetTimeScale(0.f);
  _sdk->ShowRewardedAd("u");
  // Three seconds of frames plus two to spare.
  _ui.RunFrames(3 * 60 + 2);
  EXPECT_EQ(_rewards, 1);
}

}  // namespace
}  // namespace vellomar
