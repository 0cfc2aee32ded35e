#include "game/screens/ui_revive.h"

#include "game/screens/match_screens_fixture.h"
#include "game/screens/ui_auto_slider.h"
#include "platform/ui/slider.h"

namespace vellomar {
namespace {

class UIReviveTest : public MatchScreensTest {
 protected:
  void SetUp() override {
    BuildScreens();
    ReadyAd();
    StartLevel(0);
  }
  // Three lost balls: the medal of nothing destroyed is a loss.
  void LoseTheLevel() {
    for (int i = 0; i < 3; ++i) _match->DamagePlayer();
    Frames(kPanelFrames);
  }
};

TEST_F(UIReviveTest, ALossShowsTheReviveScreenWhoseCountdownDisablesReviving) {
  LoseTheLevel();
  ASSERT_TRUE(Shown("Revive"));
  EXPECT_FALSE(Shown("End"));
  EXPECT_FALSE(Shown("Game"));
  EXPECT_TRUE(ButtonNamed("ReviveButton").IsInteractable());
  ASSERT_TRUE(Shown("ReviveCountdown"));
  const Slider& bar = *Object("ReviveCountdown").GetComponent<Slider>();
  EXPECT_GT(bar.normalizedValue(), 0.9f);

  Frames(150);  // half of the five seconds
  EXPECT_NEAR(bar.normalizedValue(), 0.5f, 0.05f);
  EXPECT_TRUE(ButtonNamed("ReviveButton").IsInteractable());

  Frames(160);
  EXPECT_FALSE(ButtonNamed("ReviveButton").IsInteractable());
  EXPECT_FALSE(Shown("ReviveCountdown"));

  // Skip still plays the level again, from scratch.
  Heard<> loads;
  loads.Listen(_match->OnMatchLoad);
  Tap("SkipButton");
  EXPECT_EQ(loads.count, 1);
  EXPECT_EQ(_match->MatchState(), MatchState::WAITING);
  EXPECT_EQ(_match->NumberOfLifes(), 3);
  EXPECT_EQ(_match->CurrentLevelIndex(), 0);
  Frames(kPanelFrames);
  EXPECT_FALSE(Shown("Revive"));
  EXPECT_TRUE(Shown("Game"));

  // The next loss shows the countdown again from full, and reviving is possible again.
  LoseTheLevel();
  EXPECT_TRUE(ButtonNamed("ReviveButton").IsInteractable());
  EXPECT_TRUE(Shown("ReviveCountdown"));
}

// On the keys alone: Enter revives while the countdown runs, and once it ran out the selection
// is on skip, so Enter plays the level again.
TEST_F(UIReviveTest, TheKeysReviveOrSkip) {
  LoseTheLevel();
  ASSERT_EQ(_events->currentSelectedGameObject(), &Object("ReviveButton"));
  _events->Key(NavigationKey::Submit);
  EXPECT_EQ(_ads->ShowRequests.size(), 1u);
  _ads->ReportHidden(AdService::Rewarded());  // closed early: nothing
  Frames(320);
  EXPECT_EQ(_events->currentSelectedGameObject(), &Object("SkipButton"));
  Heard<> loads;
  loads.Listen(_match->OnMatchLoad);
  _events->Key(NavigationKey::Submit);
  EXPECT_EQ(loads.count, 1);
  EXPECT_EQ(_match->MatchState(), MatchState::WAITING);
}

TEST_F(UIReviveTest, AWatchedAdvertisementRevivesWithTheBlocksAsTheyWere) {
  LoseTheLevel();
  Heard<> loads;
  loads.Listen(_match->OnMatchLoad);
  Tap("ReviveButton");
  ASSERT_EQ(_ads->ShowRequests.size(), 1u);
  _ads->ReportWatched(AdService::Rewarded());
  EXPECT_EQ(loads.count, 0);
  EXPECT_EQ(_match->MatchState(), MatchState::WAITING);
  EXPECT_EQ(_match->NumberOfLifes(), 3);
  Frames(kPanelFrames);
  EXPECT_TRUE(Shown("Game"));
  EXPECT_FALSE(Shown("Revive"));
  EXPECT_EQ(Save().GetLevelResult(0, 0), MatchResult::Lost);
}

// Giving up records a loss and removes every block; a revive then would go on with none left
// and win gold at the first launch. It starts the level again instead, and the loss stays.
TEST_F(UIReviveTest, GivingUpCannotBeTurnedIntoGoldByReviving) {
  LaunchBall();
  ASSERT_EQ(_match->MatchState(), MatchState::PLAYING);
  Tap("Pause");
  Frames(2);
  Tap("GiveUp");
  Frames(kPanelFrames);
  ASSERT_TRUE(Shown("Revive"));
  EXPECT_EQ(Save().GetLevelResult(0, 0), MatchResult::Lost);

  Heard<> loads;
  loads.Listen(_match->OnMatchLoad);
  Heard<MatchResult> ends;
  ends.Listen(_match->OnMatchEnded);
  Tap("ReviveButton");
  _ads->ReportWatched(AdService::Rewarded());
  EXPECT_EQ(loads.count, 1);  // laid out again
  EXPECT_EQ(_match->NumberOfLifes(), 3);
  LaunchBall();
  Frames(60);
  EXPECT_EQ(ends.count, 0);
  EXPECT_EQ(_match->MatchState(), MatchState::PLAYING);
  EXPECT_EQ(Save().GetLevelResult(0, 0), MatchResult::Lost);
  EXPECT_EQ(Stored().worldprogression().at(0).levelresult().at(0), static_cast<int>(MatchResult::Lost));
}

}  // namespace
}  // namespace vellomar
