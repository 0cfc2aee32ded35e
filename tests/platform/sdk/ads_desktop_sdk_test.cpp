/*
 * Drives the desktop advertisement SDK from key and initialisation through loading and showing to
 * the reward or the early close. Time passes only through the seconds given to Tick, so each test
 * decides exactly when a latency or a video ends. Chances are set to 0 or 1 where one certain
 * result is needed, or overruled by queued outcomes. A journal registered on the SDK's events
 * records their order for comparison, and the final test reads the settings from a config file.
 */
#include "platform/sdk/ads_desktop_sdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/log.h"

namespace vellomar {
namespace {

// Writes every event of the SDK, in order, as "event:id".
struct EventJournal {
  // The lambdas keep a pointer to this journal, so it must stay where it was built and live as
  // long as the SDK raises events. It hears only what follows its construction; creating it after
  // Ready leaves initialisation and loading out of the record.
  explicit EventJournal(AdsSdk& sdk) {
    sdk.OnSdkInitializedEvent.Register(
        Handler<AdSdkConfiguration>::Lambda([this](AdSdkConfiguration) { lines.push_back("init"); }));
    sdk.OnRewardedAdLoadedEvent.Register(Handler<std::string, AdInfo>::Lambda(
        [this](std::string id, AdInfo) { lines.push_back("loaded:" + id); }));
    sdk.OnRewardedAdLoadFailedEvent.Register(Handler<std::string, AdErrorInfo>::Lambda(
        [this](std::string id, AdErrorInfo) { lines.push_back("loadFailed:" + id); }));
    sdk.OnRewardedAdFailedToDisplayEvent.Register(Handler<std::string, AdErrorInfo, AdInfo>::Lambda(
        [this](std::string id, AdErrorInfo, AdInfo) { lines.push_back("displayFailed:" + id); }));
    sdk.OnRewardedAdReceivedRewardEvent.Register(Handler<std::string, AdReward, AdInfo>::Lambda(
        [this](std::string id, AdReward, AdInfo) { lines.push_back("reward:" + id); }));
    sdk.OnRewardedAdHiddenEvent.Register(Handler<std::string, AdInfo>::Lambda(
        [this](std::string id, AdInfo) { lines.push_back("hidden:" + id); }));
  }
  std::vector<std::string> lines;
};

// Takes chance out of loads and shows; the latencies and the video length keep their defaults.
DesktopAdsSdk::Settings Certain() {
  DesktopAdsSdk::Settings settings;
  settings.fillRate = 1.f;
  settings.displayFailureRate = 0.f;
  return settings;
}

// The SDK initialised and one advertisement of unit "u" loaded.
void Ready(DesktopAdsSdk& sdk) {
  // The key has to come first, because initialisation without one never completes. The load
  // succeeds for certain only with a fill rate of 1, as Certain sets it.
  sdk.SetSdkKey("key");
  sdk.InitializeSdk();
  sdk.Tick(sdk.settings().initializeSeconds);
  sdk.LoadRewardedAd("u");
  sdk.Tick(sdk.settings().loadSeconds);
}

TEST(DesktopAdsSdk, InitialisesAndLoadsAfterTheirLatency) {
  DesktopAdsSdk sdk(Certain());
  EventJournal journal(sdk);
  sdk.SetSdkKey("key");
  sdk.InitializeSdk();
  // Initialisation is still pending after 0.4 seconds and done at 0.5; the load below is pending
  // after 1.4 and done at 1.5.
  sdk.Tick(0.4f);
  EXPECT_TRUE(journal.lines.empty());
  sdk.Tick(0.1f);
  EXPECT_EQ(journal.lines, std::vector<std::string>{"init"});
  sdk.LoadRewardedAd("u");
  sdk.Tick(1.4f);
  EXPECT_FALSE(sdk.IsLoaded("u"));
  sdk.Tick(0.1f);
  EXPECT_TRUE(sdk.IsLoaded("u"));
  EXPECT_EQ(journal.lines.back(), "loaded:u");
}

TEST(DesktopAdsSdk, WithoutAKeyItNeverInitialises) {
  LogCapture log;
  DesktopAdsSdk sdk(Certain());
  EventJournal journal(sdk);
  sdk.InitializeSdk();
  // Far longer than the default latency, so silence means that the event will not come, not that
  // it is late.
  sdk.Tick(10.f);
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(DesktopAdsSdk, FillRateDecidesLoads) {
  DesktopAdsSdk::Settings settings = Certain();
  settings.fillRate = 0.f;
  DesktopAdsSdk sdk(settings);
  EventJournal journal(sdk);
  sdk.LoadRewardedAd("u");
  // The load is answered although this SDK was never initialised; two seconds cover the default
  // load time.
  sdk.Tick(2.f);
  EXPECT_EQ(journal.lines, std::vector<std::string>{"loadFailed:u"});

  settings.fillRate = 0.5f;
  DesktopAdsSdk half(settings);
  int filled = 0;
  half.OnRewardedAdLoadedEvent.Register(
      Handler<std::string, AdInfo>::Lambda([&](std::string, AdInfo) { ++filled; }));
  for (int i = 0; i < 200; ++i) {
    half.LoadRewardedAd("u");
    half.Tick(2.f);
  }
  // For 200 independent tries at one half the mean is 100 and the standard deviation about 7, the
  // root of 200 * 0.25, so chance alone hardly ever reaches bounds 40 away. A unit that is already
  // loaded still raises the event on later loads.
  EXPECT_GT(filled, 60);
  EXPECT_LT(filled, 140);
}

TEST(DesktopAdsSdk, WatchedToTheEndRewardsThenCloses) {
  DesktopAdsSdk sdk(Certain());
  Ready(sdk);
  EventJournal journal(sdk);
  sdk.ShowRewardedAd("u");
  EXPECT_TRUE(sdk.IsShowing());
  sdk.Tick(4.9f);
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_NEAR(sdk.SecondsLeft(), 0.1f, 1e-4f);
  // Passes the end of the video, 4.9 + 0.2 against a length of 5 seconds; the reward and the close
  // come from this one tick, in that order.
  sdk.Tick(0.2f);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"reward:u", "hidden:u"}));
  EXPECT_FALSE(sdk.IsShowing());
  EXPECT_FALSE(sdk.IsLoaded("u")) << "shown once";
}

TEST(DesktopAdsSdk, ClosedEarlyOnlyCloses) {
  DesktopAdsSdk sdk(Certain());
  Ready(sdk);
  EventJournal journal(sdk);
  sdk.ShowRewardedAd("u");
  sdk.Tick(2.f);
  sdk.Close();
  // Runs past the full length of the video to show that a closed advertisement cannot pay its
  // reward later.
  sdk.Tick(10.f);
  EXPECT_EQ(journal.lines, std::vector<std::string>{"hidden:u"});
  EXPECT_TRUE(sdk.IsLoaded("u")) << "still there to be shown again";
}

TEST(DesktopAdsSdk, DisplayFailures) {
  struct Case {
    const char* name;
    float failureRate;
    bool load;
  };
  const Case cases[] = {{"configured", 1.f, true}, {"nothingLoaded", 0.f, false}};
  for (const Case& c : cases) {
    DesktopAdsSdk::Settings settings = Certain();
    settings.displayFailureRate = c.failureRate;
    DesktopAdsSdk sdk(settings);
    // In the second case nothing is loaded, so the show fails even at a failure rate of 0.
    if (c.load) Ready(sdk);
    EventJournal journal(sdk);
    sdk.ShowRewardedAd("u");
    EXPECT_TRUE(journal.lines.empty()) << c.name << ": reported on the next tick, not inside the call";
    // Zero seconds are enough to deliver the failure: it waits for the next tick, not for time to
    // pass.
    sdk.Tick(0.f);
    EXPECT_EQ(journal.lines, std::vector<std::string>{"displayFailed:u"}) << c.name;
    EXPECT_FALSE(sdk.IsShowing()) << c.name;
  }
}

// Forced outcomes win over the configured chances, in the order queued, and are used up.
TEST(DesktopAdsSdk, ForcedOutcomesComeBeforeTheChances) {
  struct Case {
    const char* name;
    float fillRate, failureRate;
    std::vector<AdsOutcome> forced;
    std::vector<std::string> events;  // of one load, then two shows with the video watched out
  };
  // A failed or early closed show keeps the advertisement, a watched one uses it up. In
  // failureThenWatched the forced failure empties the queue, so the second show follows the
  // failure rate of 0 and is watched. In watchedDespiteFailures the second show finds nothing
  // loaded and fails.
  const Case cases[] = {
      {"unloadedDespiteFullFill",
       1.f,
       0.f,
       {AdsOutcome::Unloaded},
       {"loadFailed:u", "displayFailed:u", "displayFailed:u"}},
      {"loadedDespiteNoFill",
       0.f,
       0.f,
       {AdsOutcome::Loaded},
       {"loaded:u", "reward:u", "hidden:u", "displayFailed:u"}},
      {"watchedDespiteFailures",
       1.f,
       1.f,
       {AdsOutcome::Watched},
       {"loaded:u", "reward:u", "hidden:u", "displayFailed:u"}},
      {"failureThenWatched",
       1.f,
       0.f,
       {AdsOutcome::DisplayFailure},
       {"loaded:u", "displayFailed:u", "reward:u", "hidden:u"}},
      {"closedEarlyTwice",
       1.f,
       1.f,
       {AdsOutcome::ClosedEarly, AdsOutcome::ClosedEarly},
       {"loaded:u", "hidden:u", "hidden:u"}},
  };
  for (const Case& c : cases) {
    DesktopAdsSdk::Settings settings;
    settings.fillRate = c.fillRate;
    settings.displayFailureRate = c.failureRate;
    DesktopAdsSdk sdk(settings);
    for (const AdsOutcome outcome : c.forced) sdk.QueueOutcome(outcome);
    sdk.SetSdkKey("key");
    sdk.InitializeSdk();
    sdk.Tick(settings.initializeSeconds);
    // Registered after initialisation, so the expected lists begin with the load.
    EventJournal journal(sdk);
    sdk.LoadRewardedAd("u");
    sdk.Tick(settings.loadSeconds);
    for (int show = 0; show < 2; ++show) {
      sdk.ShowRewardedAd("u");
      // Lets a display failure come out before the length of the video is ticked away.
      sdk.Tick(0.f);
      sdk.Tick(settings.videoSeconds);
    }
    EXPECT_EQ(journal.lines, c.events) << c.name;
    EXPECT_EQ(sdk.QueuedLoadOutcomes() + sdk.QueuedShowOutcomes(), 0) << c.name << ": all used";
  }
}

TEST(DesktopAdsSdk, AShowRefusedForWantOfAnAdvertisementKeepsTheForcedOutcome) {
  DesktopAdsSdk sdk(Certain());
  sdk.QueueOutcome(AdsOutcome::ClosedEarly, 2);
  sdk.ShowRewardedAd("u");  // nothing loaded yet
  EXPECT_EQ(sdk.QueuedShowOutcomes(), 2);
  Ready(sdk);
  sdk.ShowRewardedAd("u");
  // The outcome is taken inside the call that opens the advertisement: of two queued, the refused
  // show took none and this one took the first.
  EXPECT_EQ(sdk.QueuedShowOutcomes(), 1);
  EXPECT_TRUE(sdk.IsShowing());
  sdk.Tick(0.01f);
  EXPECT_FALSE(sdk.IsShowing()) << "closed on the tick after it opened";
}

}  // namespace
}  // namespace vellomar

#include "support/temp_assets.h"

namespace vellomar {
namespace {

TEST(DesktopAdsSettings, ReadFromTheOptionalConfigFile) {
  testing_support::TempAssets assets;
  assets.Install();
  // Config has no ads_desktop entry yet, so this must give the built-in defaults.
  const DesktopAdsSettings defaults = DesktopAdsSettings::FromAssets();
  EXPECT_EQ(defaults.fillRate, DesktopAdsSettings{}.fillRate);

  assets.Config["ads_desktop"] = {{"FillRate", 0.25}, {"DisplayFailureRate", 1}, {"VideoSeconds", 2}};
  assets.Install();
  const DesktopAdsSettings read = DesktopAdsSettings::FromAssets();
  EXPECT_FLOAT_EQ(read.fillRate, 0.25f);
  EXPECT_FLOAT_EQ(read.displayFailureRate, 1.f);
  EXPECT_FLOAT_EQ(read.videoSeconds, 2.f);
  // A key that the file leaves out keeps its default.
  EXPECT_FLOAT_EQ(read.loadSeconds, DesktopAdsSettings{}.loadSeconds);

  LogCapture log;
  assets.Config["ads_desktop"] = {{"FillRate", 2}};
  assets.Install();
  // A value outside the range is reported with its file and key, and the default is used in its
  // place.
  EXPECT_FLOAT_EQ(DesktopAdsSettings::FromAssets().fillRate, DesktopAdsSettings{}.fillRate);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "assets/config/ads_desktop.json: FillRate: must lie in 0 to 1"));
}

}  // namespace
}  // namespace vellomar
