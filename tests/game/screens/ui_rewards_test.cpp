/*
 * Takes the daily rewards from the list of days to the granted reward: a claim button asks for a
 * rewarded advertisement, and its answer grants the day, saves it and opens the reward popup. The
 * clock and the advertisement SDK are scripted, so a test decides when a day has passed and what
 * is reported. A claim that should show an advertisement needs one loaded first, and the popup of
 * the previous claim has to be closed before the next click.
 */
#include "game/screens/ui_rewards.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "game/data/save_service.h"
#include "game/screens/ui_daily_reward_holder.h"
#include "reward_screens_fixture.h"

namespace vellomar {
namespace {

using namespace std::chrono_literals;

class UIRewardsTest : public RewardScreensTest {
 protected:
  // The row of day `day` (counted from 1), as the pool laid it out.
  UIDailyRewardHolder& Row(int day) { return *_dailyRewards->DailyRewardHolders[day - 1]; }
  bool Claimable(int day) { return Row(day).BtnClaim->interactable(); }
  // Presses day `day`'s claim button, then lets the advertisement answer `how`.
  void ClaimThroughAd(int day, void (ScriptedAdsSdk::*how)(const std::string&)) {
    Click("Canvas/DailyRewards/Card/Days/Day" + std::to_string(day) + "/BtnClaim");
    ScriptedAdsSdk& sdk = *_ads;
    // Expects exactly one request, so a test that claims several days clears ShowRequests in
    // between. A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(sdk.ShowRequests.size(), 1u) << "the claim asks for an advertisement";
    (sdk.*how)(AdService::Rewarded());
    Settle();
  }
};

TEST_F(UIRewardsTest, ShowsOneRowPerDayNumberedFromOneWithOnlyTheDueOneClaimable) {
  Open(UIStates::DailyRewards);
  ASSERT_TRUE(Shown("Canvas/DailyRewards"));
  ASSERT_EQ(_dailyRewards->DailyRewardHolders.Count(), 7);
  EXPECT_FALSE(Shown("Canvas/DailyRewards/Card/Days/DayTemplate")) << "the template row stays hidden";
  for (int day = 1; day <= 7; ++day) {
    // Adds the day to each failure message, since the same checks run for all seven rows.
    SCOPED_TRACE(day);
    EXPECT_TRUE(Row(day).gameObject().activeInHierarchy());
    EXPECT_EQ(Row(day).DayNumber->text(), "DAY " + std::to_string(day));
    EXPECT_EQ(Claimable(day), day == 1);
  }
  EXPECT_EQ(Row(1).Quantity->text(), "X10");
  EXPECT_EQ(Row(2).Quantity->text(), "X2");
  EXPECT_TRUE(Row(1).Quantity->gameObject().activeInHierarchy());
  // Skins show no amount.
  EXPECT_FALSE(Row(3).Quantity->gameObject().activeInHierarchy());
  EXPECT_FALSE(Row(5).Quantity->gameObject().activeInHierarchy());
}

// A claim goes through an advertisement, whatever it reports: a watched one, one that failed to
// display, and a show asked while none was loaded (answered false at once) all claim.
struct AnswerCase {
  const char* name;
  bool loaded;
  // Null when no advertisement was loaded, as there is then nothing to report on.
  void (ScriptedAdsSdk::*answer)(const std::string&);
};

// The parameter is added in a subclass, so the plain TEST_F cases on UIRewardsTest run without
// one.
class UIRewardsAnswerTest : public UIRewardsTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(UIRewardsAnswerTest, AnyAnswerOfTheAdvertisementClaimsTheDayAndSavesIt) {
  const AnswerCase& c = GetParam();
  if (c.loaded) AdReady();
  Open(UIStates::DailyRewards);
  Click("Canvas/DailyRewards/Card/Days/Day1/BtnClaim");
  // With none loaded, no show request reaches the SDK and the click alone has to complete the
  // claim. Otherwise the claim waits for the report sent below.
  ASSERT_EQ(_ads->ShowRequests.size(), c.loaded ? 1u : 0u);
  ScriptedAdsSdk& sdk = *_ads;
  if (c.answer != nullptr) (sdk.*c.answer)(AdService::Rewarded());
  Settle();

  EXPECT_EQ(Data().diamonds(), 10);
  EXPECT_EQ(Stored().diamonds(), 10) << "saved with the claim";
  EXPECT_EQ(Stored().dayslogged(), 1);
  EXPECT_TRUE(StateActive(UIStates::RewardPopUp));
  EXPECT_TRUE(Shown("Canvas/RewardPopUp"));
  // The screen refreshed: day 1 is done and day 2 waits for tomorrow.
  for (int day = 1; day <= 7; ++day) EXPECT_FALSE(Claimable(day)) << day;
}

INSTANTIATE_TEST_SUITE_P(Answers, UIRewardsAnswerTest,
                         ::testing::Values(AnswerCase{"Watched", true, &ScriptedAdsSdk::ReportWatched},
                                           AnswerCase{"FailedToDisplay", true,
                                                      &ScriptedAdsSdk::ReportDisplayFailed},
                                           AnswerCase{"NoneLoaded", false, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIRewardsTest, AnAdvertisementClosedEarlyAnswersNothingSoNothingIsClaimed) {
  AdReady();
  Open(UIStates::DailyRewards);
  // Hidden without a watched report leaves the claim unanswered, so the balance and the logged
  // days stay at 0.
  ClaimThroughAd(1, &ScriptedAdsSdk::ReportHidden);
  EXPECT_EQ(Data().diamonds(), 0);
  EXPECT_EQ(Data().dayslogged(), 0);
  EXPECT_FALSE(StateActive(UIStates::RewardPopUp));
  EXPECT_TRUE(Claimable(1)) << "the day can still be claimed";
}

TEST_F(UIRewardsTest, TheNextDayOpensTwentyFourHoursAfterTheClaimAndASkinIsEquipped) {
  AdReady();
  Open(UIStates::DailyRewards);
  ClaimThroughAd(1, &ScriptedAdsSdk::ReportWatched);
  // The first claim used up the loaded advertisement; day 2 needs another.
  _ads->ReportLoaded(AdService::Rewarded());
  Click("Canvas/RewardPopUp/Card/BtnMidClose");  // the popup covers the screen until closed
  Settle();
  EXPECT_FALSE(Shown("Canvas/RewardPopUp"));

  // One second short of 24 hours keeps day 2 closed. The second added afterwards makes it exactly
  // 24 hours, which already counts as open. Refresh follows each move of the clock so that the
  // rows are worked out for the new time.
  _clock.Advance(24h - 1s);
  _dailyRewards->Refresh();
  EXPECT_FALSE(Claimable(2));
  _clock.Advance(1s);
  _dailyRewards->Refresh();
  EXPECT_TRUE(Claimable(2));
  // Day 1's request is still listed, and ClaimThroughAd would count two.
  _ads->ShowRequests.clear();
  // Taken before the claim, so the check holds whatever number the save starts with; day 2 adds 2.
  const int stock = Data().powerupmultiplequantity();
  ClaimThroughAd(2, &ScriptedAdsSdk::ReportWatched);
  EXPECT_EQ(Data().powerupmultiplequantity(), stock + 2);
  Click("Canvas/RewardPopUp/Card/BtnMidClose");
  Settle();

  // The wait runs from the previous claim: day 2 was claimed at the clock's present time, so a
  // further 24 hours open day 3.
  _clock.Advance(24h);
  _ads->ReportLoaded(AdService::Rewarded());
  _dailyRewards->Refresh();
  _ads->ShowRequests.clear();
  ClaimThroughAd(3, &ScriptedAdsSdk::ReportWatched);
  EXPECT_EQ(Data().equippedballskin(), _shopBall->ID()) << "a ball won as a daily reward is equipped";
}

TEST_F(UIRewardsTest, TheDayLabelFollowsTheLanguage) {
  Open(UIStates::DailyRewards);
  EXPECT_EQ(Row(4).DayNumber->text(), "DAY 4");
  EXPECT_EQ(TextOf("Canvas/DailyRewards/Card/Heading/Title"), "DAILY REWARDS");
  // The screen stays open and is not refreshed by the test, so the labels have to react to the
  // change of language themselves.
  Localization::Library().SelectLocale(1);  // Portuguese
  EXPECT_EQ(Row(4).DayNumber->text(), "DIA 4");
  EXPECT_EQ(TextOf("Canvas/DailyRewards/Card/Heading/Title"), "PRÊMIOS DIÁRIOS");
  Localization::Library().SelectLocale(2);  // Spanish
  EXPECT_EQ(Row(4).DayNumber->text(), "DÍA 4");
  EXPECT_EQ(Row(4).Quantity->text(), "X40") << "the amount's form is the same in every language";
}

TEST_F(UIRewardsTest, TheCloseButtonSwitchesTheScreenOff) {
  Open(UIStates::DailyRewards);
  Click("Canvas/DailyRewards/Card/BtnCloseDailyRewards");
  Settle();
  EXPECT_FALSE(StateActive(UIStates::DailyRewards));
  EXPECT_FALSE(Shown("Canvas/DailyRewards"));
}

// Enter (or a controller's A) alone goes through the screens: the day due, then the popup's
// main button, are selected as they are shown.
TEST_F(UIRewardsTest, KeysAloneClaimTheDayAndCloseThePopup) {
  AdReady();
  Open(UIStates::DailyRewards);
  // Asserted because Submit acts on the selected object; with another selection the steps below
  // would press something else.
  ASSERT_EQ(_events->currentSelectedGameObject(), &Row(1).BtnClaim->gameObject());
  _events->Key(NavigationKey::Submit);
  _ads->ReportWatched(AdService::Rewarded());
  Settle();
  EXPECT_EQ(Data().diamonds(), 10);
  ASSERT_TRUE(Shown("Canvas/RewardPopUp"));
  EXPECT_EQ(_events->currentSelectedGameObject(), &Object("Canvas/RewardPopUp/Card/BtnMidClose"));
  _events->Key(NavigationKey::Submit);
  Settle();
  EXPECT_FALSE(Shown("Canvas/RewardPopUp"));
}

}  // namespace
}  // namespace vellomar
