/*
 * Drives the rewarded-ad service through a scripted SDK, so the test itself decides when
 * initialization, loading and showing finish. The fixture installs that SDK before the service is
 * first fetched, because fetching the service starts the SDK. From then on a report from the SDK
 * leads to a load request, an announcement or an answer to the caller's callback, and the tests
 * read the requests the SDK recorded. Failed loads are asked for again after a growing wait
 * counted in frames. The last test repeats the whole path on the desktop SDK, which moves forward
 * by ticks instead of reports.
 */
#include "game/services/ad_service.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/core/log.h"
#include "framework/scene/framework_world.h"
#include "game/services/build_config.h"
#include "platform/sdk/ads_desktop_sdk.h"
#include "support/scripted_ads_sdk.h"

namespace vellomar {
namespace {

class AdServiceTest : public testing::Test {
 protected:
  // Install takes ownership, so a plain pointer is kept to script the SDK afterwards. It stays
  // usable until the destructor installs nullptr.
  AdServiceTest() {
    auto sdk = std::make_unique<ScriptedAdsSdk>();
    _sdk = sdk.get();
    Ads::Install(std::move(sdk));
  }
  // The services go first, while the SDK they were started with is still installed.
  ~AdServiceTest() override {
    ServiceProvider::Shutdown();
    Ads::Install(nullptr);
  }

  AdService& Service() { return *ServiceProvider::GetService<AdService>(); }
  // The service with the SDK initialised and the first load under way.
  AdService& Started() {
    AdService& service = Service();
    _sdk->ReportInitialized();
    return service;
  }
  ScriptedAdsSdk& Sdk() { return *_sdk; }
  const std::string& Id() { return AdService::Rewarded(); }

  // Frames of real time (1/60 s each) until the SDK is asked for one more load, at most `limit`.
  int FramesUntilNextLoad(int limit) {
    // Counts from the requests already made, so a load asked for before this call is not mistaken
    // for the retry. The result is the 1-based frame of the new request, or -1 if none came: a
    // wait of 2 s must give 120.
    const std::size_t before = _sdk->LoadRequests.size();
    for (int frame = 1; frame <= limit; ++frame) {
      _world.loop.RunFrames(1);
      if (_sdk->LoadRequests.size() > before) return frame;
    }
    return -1;
  }

  // Both members exist before the constructor body runs, so the log capture is in place before the
  // service is first fetched and sees its startup lines.
  FrameworkWorld _world;
  LogCapture _log;

 private:
  ScriptedAdsSdk* _sdk = nullptr;
};

struct Answers {
  std::vector<bool> values;
  // The handler keeps a pointer to this object, so an Answers must outlive the show it was passed
  // to.
  Handler<bool> Callback() {
    return Handler<bool>::Lambda([this](bool success) { values.push_back(success); });
  }
};

TEST_F(AdServiceTest, StartsTheSdkWithTheBuildKeyWithoutLoggingIt) {
  AdService& service = Service();
  EXPECT_FALSE(service.Initialized.Value());
  ASSERT_NE(BuildConfig::Current(), nullptr);
  EXPECT_EQ(Sdk().Key, BuildConfig::Current()->AdSdkKey);
  EXPECT_EQ(Sdk().InitializeCalls, 1);
  EXPECT_TRUE(_log.Contains(LogLevel::Information, "AdService initialization started."));
  // No placement exists until the SDK reports that it is initialized; the same call returns one
  // further down.
  EXPECT_EQ(service.GetAdPlacement(Id()), nullptr);

  Sdk().ReportInitialized();
  EXPECT_TRUE(service.Initialized.Value());
  ASSERT_NE(service.GetAdPlacement(Id()), nullptr);
  EXPECT_EQ(service.GetAdPlacement(Id())->PlacementType, PlacementType::RewardedVideo);
  EXPECT_EQ(Sdk().LoadRequests, std::vector<std::string>{Id()});
  EXPECT_TRUE(_log.Contains("Request " + Id() + " to load"));
  EXPECT_TRUE(_log.Contains(LogLevel::Information, "AdService initialized."));
  // Searches the captured lines of all levels, since the key could slip into any message written
  // during startup.
  for (const LogLine& line : _log.Lines())
    EXPECT_EQ(line.text.find(Sdk().Key), std::string::npos) << line.text;
}

TEST_F(AdServiceTest, TheRewardedUnitComesFromTheBuildSettings) {
  const std::string& id = AdService::Rewarded();
  ASSERT_EQ(id.size(), 16u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  // Asserted rather than expected, because the next line indexes the list.
  ASSERT_EQ(AdService::AllPlacements().size(), 1u);
  EXPECT_EQ(AdService::AllPlacements()[0].first, id);
}

// The SDK has not reported initialization here, so there is no placement to ask. The callback gets
// its answer inside ShowAd instead of being kept until one exists.
TEST_F(AdServiceTest, ShowWithoutContainerAnswersFalseAtOnce) {
  AdService& service = Service();
  Answers answers;
  service.ShowAd(Id(), answers.Callback());
  EXPECT_EQ(answers.values, std::vector<bool>{false});
  EXPECT_TRUE(Sdk().ShowRequests.empty());
  EXPECT_FALSE(service.IsLoaded(Id()));
}

TEST_F(AdServiceTest, ShowBeforeTheFirstLoadAnswersFalseAndLoadsAgain) {
  AdService& service = Started();
  Answers answers;
  _log.Clear();
  service.ShowAd(Id(), answers.Callback());
  EXPECT_EQ(answers.values, std::vector<bool>{false});  // before ShowAd returned
  // One request came from initialization and the second from the refused show, although the first
  // load has had no answer yet.
  EXPECT_EQ(Sdk().LoadRequests.size(), 2u);
  EXPECT_TRUE(_log.Contains("Request " + Id() + " to load"));
  EXPECT_TRUE(Sdk().ShowRequests.empty());
}

TEST_F(AdServiceTest, FailedLoadsBackOffInRealTimeUntilASuccess) {
  Started();
  Time::SetTimeScale(0.f);  // paused: the retries still run
  // The wait doubles with each failure in a row and stops growing at 64 s, which is why the last
  // value appears twice.
  const int expectedSeconds[] = {2, 4, 8, 16, 32, 64, 64};
  for (const int seconds : expectedSeconds) {
    Sdk().ReportLoadFailed(Id());
    // The limit is 3850 frames, ten more than the longest wait, so a missing retry ends as -1
    // instead of running on.
    EXPECT_EQ(FramesUntilNextLoad(64 * 60 + 10), seconds * 60) << "after a wait of " << seconds << " s";
  }
  // A success resets the wait: the next failure is retried after 2 s again, not after 64.
  Sdk().ReportLoaded(Id());
  Sdk().ReportLoadFailed(Id());
  EXPECT_EQ(FramesUntilNextLoad(64 * 60 + 10), 2 * 60);
}

TEST_F(AdServiceTest, LoadedPlacementIsAnnounced) {
  AdService& service = Started();
  std::vector<std::string> announced;
  service.OnAdLoaded.Register(Handler<std::string>::Lambda([&](std::string id) { announced.push_back(id); }));
  Sdk().ReportLoaded("0000000000000000");  // another unit: ignored
  EXPECT_FALSE(service.IsLoaded(Id()));
  _log.Clear();
  Sdk().ReportLoaded(Id());
  EXPECT_TRUE(service.IsLoaded(Id()));
  // Exactly one entry: the report for the other unit above did not reach the listeners either.
  EXPECT_EQ(announced, std::vector<std::string>{Id()});
  EXPECT_TRUE(_log.Contains("OnAdPlacementLoaded: " + Id() + " RewardedVideo"));
}

TEST_F(AdServiceTest, EachShowIsAnsweredOnce) {
  // The lambdas capture nothing, so they convert to plain function pointers and both endings go
  // through the same checks.
  struct Case {
    const char* name;
    void (*finish)(ScriptedAdsSdk&, const std::string&);
    bool answer;
  };
  const Case cases[] = {
      {"watched", [](ScriptedAdsSdk& sdk, const std::string& id) { sdk.ReportWatched(id); }, true},
      {"displayFailed", [](ScriptedAdsSdk& sdk, const std::string& id) { sdk.ReportDisplayFailed(id); },
       false},
  };
  AdService& service = Started();
  for (const Case& c : cases) {
    // Both rounds share one service. The previous show used up its advertisement, so each round
    // has to report a fresh load first.
    Sdk().ReportLoaded(Id());
    Answers answers;
    service.ShowAd(Id(), answers.Callback());
    EXPECT_TRUE(answers.values.empty()) << c.name;
    EXPECT_EQ(Sdk().ShowRequests.back(), Id());
    EXPECT_TRUE(service.IsLoaded(Id())) << "stays loaded while showing";
    // Load requests pile up over the rounds, so the checks below compare with the count just
    // before the show ends: one more after the first event, two more after the second.
    const std::size_t loads = Sdk().LoadRequests.size();
    c.finish(Sdk(), Id());
    EXPECT_EQ(answers.values, std::vector<bool>{c.answer}) << c.name;
    EXPECT_FALSE(service.IsLoaded(Id())) << c.name;
    EXPECT_EQ(Sdk().LoadRequests.size(), loads + 1) << c.name;
    // A second event for the same show answers nothing more, but still loads again.
    c.finish(Sdk(), Id());
    EXPECT_EQ(answers.values.size(), 1u) << c.name;
    EXPECT_EQ(Sdk().LoadRequests.size(), loads + 2) << c.name;
  }
}

// Closing early leaves both the callback and the loaded advertisement in place. The second show
// then takes over the callback, so the later reward reaches the second caller and not the first.
TEST_F(AdServiceTest, EarlyCloseAnswersNothingAndTheNextShowReplacesTheCallback) {
  AdService& service = Started();
  Sdk().ReportLoaded(Id());
  Answers first;
  Answers second;
  service.ShowAd(Id(), first.Callback());
  Sdk().ReportHidden(Id());  // closed before the reward
  EXPECT_TRUE(first.values.empty());
  EXPECT_TRUE(service.IsLoaded(Id()));
  service.ShowAd(Id(), second.Callback());
  EXPECT_EQ(Sdk().ShowRequests.size(), 2u);
  Sdk().ReportWatched(Id());
  EXPECT_TRUE(first.values.empty());
  EXPECT_EQ(second.values, std::vector<bool>{true});
}

TEST_F(AdServiceTest, ShowWithEmptyCallbackWarnsAndShowsNothing) {
  AdService& service = Started();
  // The advertisement is loaded, so the empty callback is the one thing left that can stop the
  // show.
  Sdk().ReportLoaded(Id());
  service.ShowAd(Id(), Handler<bool>());
  EXPECT_TRUE(_log.Contains(LogLevel::Warning,
                            "AdPlacementContainerListerner: " + Id() + " show called with null callback."));
  EXPECT_TRUE(Sdk().ShowRequests.empty());
}

// The callback calls ShowAd while the outer ShowAd is still answering. The service has to let go
// of the first callback before it runs it; otherwise the nested request could be wiped afterwards,
// or the first callback run twice.
TEST_F(AdServiceTest, CallbackThatShowsAgainKeepsItsNewRequest) {
  AdService& service = Started();
  Answers later;
  int calls = 0;
  service.ShowAd(Id(), Handler<bool>::Lambda([&](bool) {
                   ++calls;
                   service.ShowAd(Id(), later.Callback());
                 }));
  // Nothing loaded: the first answer is false, and its nested request is answered false too.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(later.values, std::vector<bool>{false});
}

TEST_F(AdServiceTest, RetryPendingWhenTheServiceGoesDoesNothing) {
  Started();
  Sdk().ReportLoadFailed(Id());
  const std::size_t loads = Sdk().LoadRequests.size();
  ServiceProvider::RemoveService<AdService>();
  // The first retry is due after 2 s, or 120 frames. Running 180 goes past that moment, so a retry
  // that outlived its service would show up as a new request.
  _world.loop.RunFrames(3 * 60);
  EXPECT_EQ(Sdk().LoadRequests.size(), loads);
}

}  // namespace
}  // namespace vellomar

namespace vellomar {
namespace {

// Runs without the fixture, so it installs and removes the SDK itself. Time moves through the
// SDK's ticks here; no frames of the world are run.
TEST(AdServiceWithDesktopSdk, WatchedAdvertisementAnswersTrue) {
  FrameworkWorld world;
  DesktopAdsSdk::Settings settings;
  settings.fillRate = 1.f;
  auto owned = std::make_unique<DesktopAdsSdk>(settings);
  // Taken before the move: ownership passes to Ads, but the object stays at the same address.
  DesktopAdsSdk& sdk = *owned;
  Ads::Install(std::move(owned));
  AdService& service = *ServiceProvider::GetService<AdService>();
  // Advances in steps of 0.1 s and rounds up to a whole step: 0.25 s takes three ticks.
  auto tick = [&](float seconds) {
    for (float t = 0.f; t < seconds; t += 0.1f) sdk.Tick(0.1f);
  };
  // The extra 0.2 s leaves room for the step size and for the load starting only once
  // initialization is over.
  tick(settings.initializeSeconds + settings.loadSeconds + 0.2f);
  ASSERT_TRUE(service.Initialized.Value());
  ASSERT_TRUE(service.IsLoaded(AdService::Rewarded()));
  std::vector<bool> answers;
  service.ShowAd(AdService::Rewarded(), Handler<bool>::Lambda([&](bool ok) { answers.push_back(ok); }));
  EXPECT_TRUE(sdk.IsShowing());
  tick(settings.videoSeconds + 0.2f);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(service.IsLoaded(AdService::Rewarded()));
  tick(settings.loadSeconds + 0.2f);
  EXPECT_TRUE(service.IsLoaded(AdService::Rewarded())) << "the next one loads by itself";
  ServiceProvider::Shutdown();
  Ads::Install(nullptr);
}

}  // namespace
}  // namespace vellomar
