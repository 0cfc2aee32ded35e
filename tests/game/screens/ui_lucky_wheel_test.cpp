/*
 * Spins the lucky wheel with a scripted draw and checks where it stops, what it grants and when
 * that is saved. A test queues the slot to be drawn, starts the spin by click or key, and runs
 * frames until the wheel rests and the reward popup opens. From there it closes the popup or
 * doubles the reward through an advertisement answered by hand. The spin is used up at the draw
 * but the reward comes at the end of the turn, so several tests look at the save between those two
 * moments or cut the turn short.
 */
#include "game/screens/ui_lucky_wheel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "game/data/save_service.h"
#include "game/screens/ui_rotation_slot_checker.h"
#include "platform/anim/animator.h"
#include "reward_screens_fixture.h"

namespace vellomar {
namespace {

using namespace std::chrono_literals;

constexpr const char* kWheel = "Canvas/LuckyWheel/Card/";
constexpr const char* kPopup = "Canvas/RewardPopUp/Card/";

class UILuckyWheelTest : public RewardScreensTest {
 protected:
  std::string W(const std::string& path) { return kWheel + path; }
  std::string P(const std::string& path) { return kPopup + path; }

  // Spins the wheel through its button with slot `slot` drawn, and lets the turn play out.
  void SpinTo(int slot) {
    // The slot has to be queued before the click, because the draw happens during the click.
    _random.QueueInt(slot);
    Click(W("BtnSpin"));
    // The animator's parameter is the slot plus one, which leaves 0 for the wheel at rest: slot 0
    // sets 1 and slot 7 sets 8.
    EXPECT_EQ(_wheel->WheelAnimations->GetInteger(UILuckyWheel::kStateParameter), slot + 1);
    // The length of the turn in frames at 60 a second, with two more to get past its end, where
    // the reward is granted.
    Frames(static_cast<int>(LuckyWheelLayout::kSpinSeconds * 60.f) + 2);
    Settle();
  }
  float DiscAngle() { return Object(W("WheelRoot/Disc")).transform().localRotation(); }
  // What a fresh start would read from the store.
  PlayerGameData Reloaded() {
    // A new service starts without the running game's data, so a value found here must have been
    // written to the store.
    SaveService fresh;
    fresh.Load();
    return fresh.PlayerData;
  }
};

TEST_F(UILuckyWheelTest, ShowsEverySlotAndTheFreeSpin) {
  Open(kLuckyWheelState);
  ASSERT_TRUE(Shown("Canvas/LuckyWheel"));
  ASSERT_EQ(_wheel->txtQuantity.size(), 8u);
  EXPECT_EQ(_wheel->txtQuantity[0]->text(), "X50");
  EXPECT_EQ(_wheel->txtQuantity[2]->text(), "X3");
  EXPECT_EQ(_wheel->txtQuantity[7]->text(), "X70");
  EXPECT_EQ(TextOf(W("SpinsArea/SpinsRemaining")), "Free 1 / 1");
  EXPECT_TRUE(ButtonOf(W("BtnSpin")).interactable());
  EXPECT_EQ(_wheel->WheelAnimations->GetInteger(UILuckyWheel::kStateParameter), 0);
}

TEST_F(UILuckyWheelTest, TheSpinLandsOnTheDrawnSlotGrantsItAndSavesBothAtOnce) {
  Open(kLuckyWheelState);
  // Spun by hand rather than through SpinTo, since the checks below need the state at the draw and
  // in the middle of the turn.
  _random.QueueInt(5);
  Click(W("BtnSpin"));
  // The spin is used and saved the moment it is drawn; nothing is granted before the wheel stops.
  EXPECT_EQ(TextOf(W("SpinsArea/SpinsRemaining")), "Free 0 / 1");
  EXPECT_FALSE(ButtonOf(W("BtnSpin")).interactable());
  EXPECT_EQ(Reloaded().luckywheelspins(), 0);
  EXPECT_EQ(Data().diamonds(), 0);
  Frames(60);
  EXPECT_EQ(Data().diamonds(), 0) << "still turning";
  EXPECT_FALSE(StateActive(UIStates::RewardPopUp));

  // With the 60 frames already run, this goes a full second past the end of the turn.
  Frames(static_cast<int>(LuckyWheelLayout::kSpinSeconds * 60.f));
  Settle();
  // At rest with slot 5 under the pointer at the top.
  EXPECT_NEAR(DiscAngle(), LuckyWheelLayout::RestingRotation(5, 8), 0.01f);
  // The slot is a child of the disc, so its angle on screen is the sum of both rotations.
  // SignedAngle takes out whole turns, and a result of 0 puts the slot at the top.
  const float slotAngle = DiscAngle() + Object(W("WheelRoot/Disc/Slot5")).transform().localRotation();
  EXPECT_NEAR(UIRotationSlotChecker::SignedAngle(slotAngle), 0.f, 0.01f);
  EXPECT_EQ(Data().diamonds(), 50);
  EXPECT_EQ(Reloaded().diamonds(), 50) << "the reward is saved as soon as it is granted";
  EXPECT_TRUE(Shown("Canvas/RewardPopUp"));
  EXPECT_EQ(TextOf(P("Amount/TxQuantity")), "x50");
  EXPECT_TRUE(Shown(P("BtnDoubleRewards")));
  EXPECT_TRUE(Shown(P("BtnUpperClose")));
  EXPECT_FALSE(Shown(P("BtnMidClose")));
  // The turn's end grants once, however long the wheel then rests.
  Frames(120);
  EXPECT_EQ(Data().diamonds(), 50);
}

// Doubling after an advertisement: a watched one doubles (and saves), one that fails leaves
// the amount and the offer.
struct DoubleCase {
  // One answer of the advertisement and the popup it must leave. The answer is a pointer to the
  // method of the scripted SDK that reports it, so one test body serves both outcomes.
  const char* name;
  void (ScriptedAdsSdk::*answer)(const std::string&);
  const char* shownAmount;
  int diamonds;
  bool offerLeft;
};

class UILuckyWheelDoubleTest : public UILuckyWheelTest, public ::testing::WithParamInterface<DoubleCase> {};

TEST_P(UILuckyWheelDoubleTest, DoublingFollowsTheAdvertisementsAnswer) {
  const DoubleCase& c = GetParam();
  AdReady();
  Open(kLuckyWheelState);
  SpinTo(0);  // 50 diamonds
  Click(P("BtnDoubleRewards"));
  ASSERT_EQ(_ads->ShowRequests.size(), 1u);
  Click(P("BtnDoubleRewards"));  // a second press while the advertisement shows asks for no other
  EXPECT_EQ(_ads->ShowRequests.size(), 1u);
  ScriptedAdsSdk& sdk = *_ads;
  (sdk.*c.answer)(AdService::Rewarded());
  Settle();
  EXPECT_EQ(TextOf(P("Amount/TxQuantity")), c.shownAmount);
  // While the offer stands, the popup has the doubling button and the upper close button; once it
  // is taken, only the middle close button remains.
  EXPECT_EQ(Shown(P("BtnDoubleRewards")), c.offerLeft);
  EXPECT_EQ(Shown(P("BtnUpperClose")), c.offerLeft);
  EXPECT_EQ(Shown(P("BtnMidClose")), !c.offerLeft);
  EXPECT_EQ(Data().diamonds(), c.diamonds);
  EXPECT_EQ(Reloaded().diamonds(), c.diamonds) << "the doubled amount is saved at once";
}

// The case names become part of the test names, for which GoogleTest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, UILuckyWheelDoubleTest,
    ::testing::Values(DoubleCase{"Watched", &ScriptedAdsSdk::ReportWatched, "x100", 100, false},
                      DoubleCase{"FailedToDisplay", &ScriptedAdsSdk::ReportDisplayFailed, "x50", 50, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UILuckyWheelTest, TheSpinComesBackADayAfterItWasUsed) {
  Open(kLuckyWheelState);
  SpinTo(0);
  Click(P("BtnUpperClose"));
  Settle();
  Click(W("BtnCloseLuckyWheel"));
  Settle();
  EXPECT_FALSE(Shown("Canvas/LuckyWheel"));
  EXPECT_FALSE(Shown("Canvas/RewardPopUp"));

  // Reopened with no time passed: the spin stays used, while the disc and the animator's parameter
  // are back at 0.
  Open(kLuckyWheelState);
  EXPECT_EQ(TextOf(W("SpinsArea/SpinsRemaining")), "Free 0 / 1");
  EXPECT_FALSE(ButtonOf(W("BtnSpin")).interactable());
  EXPECT_EQ(DiscAngle(), 0.f) << "the _wheel is at rest again when reopened";
  EXPECT_EQ(_wheel->WheelAnimations->GetInteger(UILuckyWheel::kStateParameter), 0);
  Click(W("BtnCloseLuckyWheel"));
  Settle();

  // The clock moves while the wheel is closed, so it is the next opening that finds the spin
  // available again.
  _clock.Advance(24h);
  Open(kLuckyWheelState);
  EXPECT_EQ(TextOf(W("SpinsArea/SpinsRemaining")), "Free 1 / 1");
  EXPECT_TRUE(ButtonOf(W("BtnSpin")).interactable());
  // A paddle won right after a popup of diamonds shows no amount.
  SpinTo(1);
  EXPECT_TRUE(Shown("Canvas/RewardPopUp"));
  EXPECT_FALSE(Shown(P("Amount/TxQuantity")));
  // The paddle is looked for in the reloaded data, which shows that winning it was saved as well.
  EXPECT_TRUE(Owns(Reloaded(), _shopPaddle->ID()));
}

TEST_F(UILuckyWheelTest, ClosingTheWheelWhileItTurnsStillGrantsTheSpinsReward) {
  Open(kLuckyWheelState);
  _random.QueueInt(4);
  Click(W("BtnSpin"));
  // Half a second into the turn, well before the wheel would stop by itself.
  Frames(30);
  Click(W("BtnCloseLuckyWheel"));
  Settle();
  EXPECT_FALSE(Shown("Canvas/LuckyWheel"));
  // Slot 4 is worth 40 diamonds, granted in full and saved although the turn never ran to its end.
  EXPECT_EQ(Reloaded().diamonds(), 40);
  EXPECT_TRUE(Shown("Canvas/RewardPopUp"));
  EXPECT_EQ(TextOf(P("Amount/TxQuantity")), "x40");
}

TEST_F(UILuckyWheelTest, QuittingWhileTheWheelTurnsKeepsTheSpinsReward) {
  Open(kLuckyWheelState);
  _random.QueueInt(6);
  Click(W("BtnSpin"));
  Frames(30);
  _world.scene.DestroyAll();  // the application quits: its objects go, then its services
  // The scene's objects are gone by now, so the store is the only place left to look. The used
  // spin and the 60 diamonds of slot 6 must both be there; the spin alone would mean a lost
  // reward.
  const PlayerGameData stored = Reloaded();
  EXPECT_EQ(stored.luckywheelspins(), 0);
  EXPECT_EQ(stored.diamonds(), 60);
}

TEST_F(UILuckyWheelTest, TheSpinsLabelFollowsTheLanguage) {
  Open(kLuckyWheelState);
  Localization::Library().SelectLocale(1);
  EXPECT_EQ(TextOf(W("SpinsArea/SpinsRemaining")), "Grátis 1 / 1");
  EXPECT_EQ(TextOf(W("BtnSpin/Label")), "GIRAR");
  Localization::Library().SelectLocale(0);
  EXPECT_EQ(TextOf(W("SpinsArea/SpinsRemaining")), "Free 1 / 1");
  // Only the words are translated; the amounts on the slots stay as they were.
  EXPECT_EQ(_wheel->txtQuantity[0]->text(), "X50");
}

TEST_F(UILuckyWheelTest, KeysAloneSpinDoubleAndCollect) {
  AdReady();
  Open(kLuckyWheelState);
  // No pointer is used in this test: every step presses whatever is selected, so each screen has
  // to move the selection to its own button.
  ASSERT_EQ(_events->currentSelectedGameObject(), &Object(W("BtnSpin")));
  _random.QueueInt(0);
  _events->Key(NavigationKey::Submit);
  Frames(static_cast<int>(LuckyWheelLayout::kSpinSeconds * 60.f) + 2);
  Settle();
  ASSERT_EQ(_events->currentSelectedGameObject(), &Object(P("BtnDoubleRewards")));
  _events->Key(NavigationKey::Submit);
  _ads->ReportWatched(AdService::Rewarded());
  // Slot 0 gives 50 diamonds and the watched advertisement adds 50 more.
  EXPECT_EQ(Data().diamonds(), 100);
  EXPECT_EQ(_events->currentSelectedGameObject(), &Object(P("BtnMidClose"))) << "the shown button takes over";
  _events->Key(NavigationKey::Submit);
  Settle();
  EXPECT_FALSE(Shown("Canvas/RewardPopUp"));
}

}  // namespace
}  // namespace vellomar
