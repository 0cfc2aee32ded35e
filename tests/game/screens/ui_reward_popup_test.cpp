/*
 * Drives the reward popup through its shared configuration: SetNext stores a reward, an amount and
 * whether doubling is offered, and switching on the RewardPopUp state shows them. SetNext has to
 * come before opening, since opening alone shows the last content again. The tests cover what each
 * kind of reward displays, how the popup closes, and doubling, which waits for the advertisement's
 * answer.
 */
#include "game/screens/ui_reward_popup.h"

#include <gtest/gtest.h>

#include <string>

#include "reward_screens_fixture.h"

namespace vellomar {
namespace {

// Ends in a slash because P appends the part's path directly.
constexpr const char* kPopup = "Canvas/RewardPopUp/Card/";

class UIRewardPopupTest : public RewardScreensTest {
 protected:
  std::string P(const std::string& path) { return kPopup + path; }
  void ShowPopup(const Reward& reward, int amount, bool offerDouble) {
    // The configuration keeps the reward's address, so the reward has to live as long as the popup
    // may read it.
    UIRewardPopup::SetNext(RewardPopupConfig{&reward, amount, offerDouble});
    Open(UIStates::RewardPopUp);
  }
  void Close(const char* button) {
    Click(P(button));
    Settle();
  }
};

// What the popup shows for each kind of reward: an amount for counted rewards only.
struct ContentCase {
  // Becomes the suffix of the test's name, so it has to be unique and free of spaces and
  // punctuation.
  const char* name;
  RewardType type;
  int amount;
  const char* shownAmount;  // null: no amount shown
};

class UIRewardPopupContentTest : public UIRewardPopupTest,
                                 public ::testing::WithParamInterface<ContentCase> {};

TEST_P(UIRewardPopupContentTest, ShowsTheAmountOfCountedRewardsOnly) {
  const ContentCase& c = GetParam();
  // A popup of diamonds first, so nothing of it may stay on the next one.
  ShowPopup(*_days[0], 10, false);
  EXPECT_EQ(TextOf(P("Amount/TxQuantity")), "x10");
  Close("BtnMidClose");

  // Quantity is not set here: the text shows the amount passed to ShowPopup.
  Reward reward;
  reward.Name = "Shown";
  reward.Type = c.type;
  ShowPopup(reward, c.amount, false);
  ASSERT_TRUE(Shown("Canvas/RewardPopUp"));
  EXPECT_EQ(Shown(P("Amount/TxQuantity")), c.shownAmount != nullptr);
  if (c.shownAmount != nullptr) {
    EXPECT_EQ(TextOf(P("Amount/TxQuantity")), c.shownAmount);
  }
  // With no doubling offered, the middle button is the one way to close; the upper one appears
  // with the offer.
  EXPECT_TRUE(Shown(P("BtnMidClose")));
  EXPECT_FALSE(Shown(P("BtnDoubleRewards")));
  EXPECT_FALSE(Shown(P("BtnUpperClose")));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UIRewardPopupContentTest,
    ::testing::Values(ContentCase{"Diamond", RewardType::Diamond, 25, "x25"},
                      ContentCase{"PowerUpMultiple", RewardType::PowerUpMultiple, 3, "x3"},
                      ContentCase{"PowerUpInstante", RewardType::PowerUpInstante, 2, "x2"},
                      ContentCase{"Ball", RewardType::Ball, 1, nullptr},
                      ContentCase{"Paddle", RewardType::Paddle, 1, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIRewardPopupTest, BothCloseButtonsSwitchThePopupOffAndReopeningShowsTheSameContent) {
  ShowPopup(*_slots[0], 50, true);
  EXPECT_TRUE(Shown(P("BtnDoubleRewards")));
  Close("BtnUpperClose");
  EXPECT_FALSE(StateActive(UIStates::RewardPopUp));
  EXPECT_FALSE(Shown("Canvas/RewardPopUp"));

  Open(UIStates::RewardPopUp);  // no new content: the last one again
  EXPECT_EQ(TextOf(P("Amount/TxQuantity")), "x50");
  EXPECT_TRUE(Shown(P("BtnDoubleRewards")));
  Close("BtnUpperClose");

  ShowPopup(*_days[3], 40, false);
  Close("BtnMidClose");
  EXPECT_FALSE(Shown("Canvas/RewardPopUp"));
}

TEST_F(UIRewardPopupTest, DoublingARandomRewardDrawsANewAmount) {
  Reward bag;
  bag.Name = "Bag";
  bag.IsRandom = true;
  bag.Min = 10;
  bag.Max = 20;
  AdReady();
  ShowPopup(bag, 12, true);
  // Halfway between 10 and 20 gives 15 more, so the popup shows 12 + 15 = 27. The balance gets
  // only the 15, because ShowPopup displays the first 12 without granting them.
  _random.QueueFloat(0.5f);
  Click(P("BtnDoubleRewards"));
  _ads->ReportWatched(AdService::Rewarded());
  EXPECT_EQ(Data().diamonds(), 15);
  EXPECT_EQ(TextOf(P("Amount/TxQuantity")), "x27");
  EXPECT_EQ(Stored().diamonds(), 15);
}

TEST_F(UIRewardPopupTest, AnAnswerAfterThePopupWasDestroyedChangesNothing) {
  AdReady();
  ShowPopup(*_slots[0], 50, true);
  Click(P("BtnDoubleRewards"));
  // The advertisement is still unanswered here. Its late answer must not act for the destroyed
  // popup: no diamonds are added, and the configuration keeps its offer.
  _world.scene.Destroy(_popup->gameObject());
  Frames(1);
  _ads->ReportWatched(AdService::Rewarded());
  EXPECT_EQ(Data().diamonds(), 0);
  EXPECT_TRUE(UIRewardPopup::CurrentConfig().OfferDoubleRewards);
}

}  // namespace
}  // namespace vellomar
