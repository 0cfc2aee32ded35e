/*
 * Covers the prompt that repeated menu signals open and the separate rating popup. Each test opens
 * a popup, presses one of its buttons and compares two records: the cloud events, which count
 * showings of the prompt, and the launches asked of the review service, which only the rating
 * buttons cause.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings_screens_fixture.h"

namespace vellomar {
namespace {

using UIRatePopupsTest = SettingsScreensTest;

TEST_F(UIRatePopupsTest, ThePromptOnTheFifthMenuVisitIsCountedEachTimeItShows) {
  Start();
  // Four signals stay one short of the threshold, so neither popup nor event may appear yet.
  for (int visit = 0; visit < 4; ++visit) Rate().SignalRateUs();
  Settle();
  EXPECT_FALSE(Shown("Canvas/PreRateUsPopup"));
  EXPECT_TRUE(_cloud->EventNames().empty());
  Rate().SignalRateUs();
  Settle();
  EXPECT_TRUE(Shown("Canvas/PreRateUsPopup"));
  EXPECT_EQ(_cloud->EventNames(), std::vector<std::string>{"rate-popup"});
  EXPECT_TRUE(_cloud->Events[0].parameters.empty());

  Press("Canvas/PreRateUsPopup/Card/BtnLater");
  Settle();
  EXPECT_FALSE(Shown("Canvas/PreRateUsPopup"));
  // One showing from the fifth visit and two here make the three events expected below.
  for (int showing = 0; showing < 2; ++showing) {
    SetState(UIStates::RatePopup, true);
    SetState(UIStates::RatePopup, false);
  }
  EXPECT_EQ(_cloud->EventNames(), std::vector<std::string>(3, "rate-popup"));
  EXPECT_TRUE(_review->Launches.empty()) << "closing is not rating";
}

TEST_F(UIRatePopupsTest, RatingFromThePromptLaunchesTheReviewOnceAndClosesIt) {
  Start();
  ReviewPrepared();
  SetState(UIStates::RatePopup, true);
  EXPECT_EQ(TextOf("Canvas/PreRateUsPopup/Card/Heading/Title"), "ENJOYING VELLOMAR?");
  Press("Canvas/PreRateUsPopup/Card/rateButton");
  Settle();
  EXPECT_EQ(_review->Launches.size(), 1u);
  EXPECT_FALSE(Shown("Canvas/PreRateUsPopup"));
  _review->AnswerLaunch();
  Frames(2);

  // ReviewPrepared is not called again, so this press finds no flow and the count stays at 1.
  SetState(UIStates::RatePopup, true);
  Press("Canvas/PreRateUsPopup/Card/rateButton");
  EXPECT_EQ(_review->Launches.size(), 1u) << "a prepared flow is used once";
}

TEST_F(UIRatePopupsTest, TheRatingPopupLaunchesTheReviewAndItsCornerOnlyCloses) {
  Start();
  ReviewPrepared();
  SetState(kRateUsState, true);
  // Closed while a flow is ready, so the empty launch list is due to the button and not to a
  // missing flow.
  Press("Canvas/RateUsPopup/Card/BtnCloseRateUs");
  Settle();
  EXPECT_FALSE(Shown("Canvas/RateUsPopup"));
  EXPECT_TRUE(_review->Launches.empty());

  SetState(kRateUsState, true);
  Press("Canvas/RateUsPopup/Card/BtnRateUs");
  Settle();
  EXPECT_EQ(_review->Launches.size(), 1u);
  EXPECT_FALSE(Shown("Canvas/RateUsPopup"));
  EXPECT_TRUE(_cloud->EventNames().empty()) << "only the prompt counts its showings";
}

}  // namespace
}  // namespace vellomar
