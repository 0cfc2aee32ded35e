/*
 * Checks when the rate prompt opens and how the store's review flow is prepared and launched, over
 * simulated runs of the game. The stored rating outlives a run, while the count of menu visits and
 * the prepared flow belong to one run. The service asks for a flow when it is created, the test
 * answers that request through a scripted platform, and a press of the rate button uses the flow
 * up.
 */
#include "game/services/rate_service.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/core/log.h"
#include "framework/scene/framework_world.h"
#include "platform/sdk/in_app_review_desktop_sdk.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/storage.h"
#include "support/scripted_review_sdk.h"
#include "ui_states/ui_state_service.h"
#include "ui_states/ui_states.h"

namespace vellomar {
namespace {

// Runs of the game over one store: each run makes the services afresh.
class RateServiceTest : public testing::Test {
 protected:
  RateServiceTest() : _store(Storage::Install(std::make_unique<MemoryStore>())) {}
  ~RateServiceTest() override {
    ServiceProvider::Shutdown();
    InAppReview::Install(nullptr);
    Storage::Reset();
  }

  // The platform must be installed before the service is fetched, because creating the service
  // sends the request that AnswerRequest then answers. One frame lets the service take in the
  // answer. InAppReview owns the platform, so _review points to a new object after each Run, and
  // the service returned earlier must no longer be used.
  RateService& Run(ReviewErrorCode requestError = ReviewErrorCode::NoError) {
    ServiceProvider::Shutdown();
    auto sdk = std::make_unique<ScriptedReviewSdk>();
    _review = sdk.get();
    InAppReview::Install(std::move(sdk));
    RateService& service = *ServiceProvider::GetService<RateService>();
    _review->AnswerRequest(requestError);
    _world.loop.RunFrames(1);
    return service;
  }

  // The main-menu visits, each closing the prompt again when it opened: the visits it opened on.
  std::vector<int> VisitsThatOpenThePrompt(RateService& service, int visits) {
    UIStateService& states = *ServiceProvider::GetService<UIStateService>();
    std::vector<int> opened;
    for (int visit = 1; visit <= visits; ++visit) {
      service.SignalRateUs();
      if (states.IsStateActive(UIStates::RatePopup)) {
        opened.push_back(visit);
        // Left open, the prompt would still be active on the next visit and be counted again.
        states.SetState(UIStates::RatePopup, false);
      }
    }
    return opened;
  }

  MemoryStore& _store;
  FrameworkWorld _world;
  LogCapture _log;
  ScriptedReviewSdk* _review = nullptr;
};

TEST_F(RateServiceTest, PromptOpensOnEveryFifthMenuVisitOfARunAndCountsAgainAfterARestart) {
  EXPECT_EQ(VisitsThatOpenThePrompt(Run(), 12), (std::vector<int>{5, 10}));
  // The first run ended two visits after its last prompt. Had the count carried over, the prompt
  // would open here on the third visit instead of the fifth.
  EXPECT_EQ(VisitsThatOpenThePrompt(Run(), 7), (std::vector<int>{5}));
}

TEST_F(RateServiceTest, PromptNeverOpensOnceThePlayerHasRated) {
  ASSERT_TRUE(_store.SetInt("ingame-rate-us", 1));
  RateService& service = Run();
  EXPECT_TRUE(service.HasReviewed());
  EXPECT_TRUE(VisitsThatOpenThePrompt(service, 12).empty());
  // Once the player has rated, visits are not even counted.
  EXPECT_EQ(service.numberOfSignals, 0);
}

TEST_F(RateServiceTest, HasReviewedIsTheStoredOneAndRateRecordsIt) {
  RateService& service = Run();
  EXPECT_FALSE(service.HasReviewed());
  // A stored 2 does not count as rated, so the check is not simply for a non-zero value.
  ASSERT_TRUE(_store.SetInt("ingame-rate-us", 2));
  EXPECT_FALSE(service.HasReviewed());

  std::vector<int> heard;
  service.OnRated.Register(Handler<int>::Lambda([&](int rate) { heard.push_back(rate); }));
  // Listeners hear the 4 that was given, but the store keeps just the fact of rating, as 1.
  service.Rate(4);
  EXPECT_EQ(heard, std::vector<int>{4});
  EXPECT_EQ(_store.GetInt("ingame-rate-us"), 1);
  EXPECT_TRUE(service.HasReviewed());
  service.SetHasReviewed(false);
  EXPECT_EQ(_store.GetInt("ingame-rate-us"), 0);
}

// The three presses fall before, during and after the launch, and together they may start one
// dialog.
TEST_F(RateServiceTest, TheFlowIsPreparedAtStartAndLaunchedOncePerRun) {
  RateService& service = Run();
  EXPECT_TRUE(_log.Contains(LogLevel::Information, "RateService:Review System Initialized"));
  EXPECT_TRUE(_log.Contains(LogLevel::Information, "RateService:Review Loaded"));
  ASSERT_EQ(_review->Requests.size(), 1u);

  service.RateInStore();
  service.RateInStore();  // pressed again while the dialog is up
  _world.loop.RunFrames(1);
  _review->AnswerLaunch();
  _world.loop.RunFrames(2);
  service.RateInStore();  // and again after it closed
  _world.loop.RunFrames(2);
  EXPECT_EQ(_review->Launches.size(), 1u);
  EXPECT_EQ(_review->Requests.size(), 1u);  // no new flow is asked for in this run
  EXPECT_FALSE(service.HasPreparedFlow());
  EXPECT_FALSE(service.HasReviewed());  // launching the flow records no rating
  EXPECT_EQ(_log.Count(LogLevel::Error), 0);

  Run();
  RateService& next = *ServiceProvider::GetService<RateService>();
  next.RateInStore();
  // Run put a new scripted platform in place, so this count started from zero again.
  EXPECT_EQ(_review->Launches.size(), 1u);  // the new run's own flow
}

TEST_F(RateServiceTest, AFailedLaunchIsLoggedWithTheErrorsNameAndUsesTheFlowUp) {
  RateService& service = Run();
  service.RateInStore();
  _review->AnswerLaunch(ReviewErrorCode::ErrorLaunchingFlow);
  _world.loop.RunFrames(2);
  EXPECT_TRUE(_log.Contains(LogLevel::Error, "RateService:ErrorLaunchingFlow"));
  // A failed launch spends the flow as a successful one does, so it can't be tried again in this
  // run.
  EXPECT_FALSE(service.HasPreparedFlow());
}

TEST_F(RateServiceTest, AFailedPreparationLeavesTheRateButtonsWithoutEffect) {
  for (const ReviewErrorCode error : {ReviewErrorCode::ErrorRequestingFlow, ReviewErrorCode::StoreNotFound}) {
    // Both rounds write to the same capture, so the lines of the round before are dropped first.
    _log.Clear();
    RateService& service = Run(error);
    EXPECT_FALSE(_log.Contains("RateService:Review Loaded"));
    // A failed preparation writes no error, unlike a failed launch.
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
    service.RateInStore();
    _world.loop.RunFrames(2);
    EXPECT_TRUE(_review->Launches.empty());
  }
}

TEST_F(RateServiceTest, TheDesktopStoreLaunchesOnceAndCanBeToldToFail) {
  InAppReview::Install(
      std::make_unique<DesktopInAppReviewSdk>(ReviewErrorCode::NoError, ReviewErrorCode::ErrorLaunchingFlow));
  // The cast holds because this very type was installed just above.
  auto& desktop = static_cast<DesktopInAppReviewSdk&>(InAppReview::Sdk());
  RateService& service = *ServiceProvider::GetService<RateService>();
  // The desktop platform answers by itself, so frames are run here instead of scripting a reply.
  _world.loop.RunFrames(2);
  ASSERT_TRUE(service.HasPreparedFlow());
  service.RateInStore();
  service.RateInStore();
  _world.loop.RunFrames(3);
  EXPECT_EQ(desktop.launches(), 1);
  EXPECT_TRUE(_log.Contains(LogLevel::Error, "RateService:ErrorLaunchingFlow"));
}

}  // namespace
}  // namespace vellomar
