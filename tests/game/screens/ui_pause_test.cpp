#include "game/screens/ui_pause.h"

#include "framework/scene/application_events.h"
#include "game/screens/match_screens_fixture.h"
#include "platform/time/time.h"

namespace vellomar {
namespace {

class UIPauseTest : public MatchScreensTest {
 protected:
  void SetUp() override {
    BuildScreens();
    StartLevel(0);
    LaunchBall();
    Frames(2);
  }
  void ExpectPaused(bool paused) {
    EXPECT_EQ(_match->MatchState(), paused ? MatchState::PAUSED : MatchState::PLAYING);
    EXPECT_EQ(Time::timeScale(), paused ? 0.f : 1.f);
    EXPECT_EQ(Shown("PauseContent"), paused);
    EXPECT_EQ(Shown("Unpause"), paused);
    EXPECT_EQ(Shown("Pause"), !paused);
  }
};

TEST_F(UIPauseTest, PauseShowsThePauseScreenAndResumeHidesIt) {
  ExpectPaused(false);
  Tap("Pause");
  ExpectPaused(true);
  Tap("Resume");
  ExpectPaused(false);
  // On the keys: the pause screen takes the selection on Resume.
  Tap("Pause");
  EXPECT_EQ(_events->currentSelectedGameObject(), &Object("Resume"));
  _events->Key(NavigationKey::Submit);
  ExpectPaused(false);
  // The top bar's resume button does the same.
  Tap("Pause");
  _match->DispatchUnpauseGame();
  ExpectPaused(false);
}

// Whoever pauses, the pause screen shows: here the window losing focus, or the game going to
// the background. Coming back leaves the match paused until the player resumes.
TEST_F(UIPauseTest, LosingFocusOrGoingToTheBackgroundPausesUntilThePlayerResumes) {
  SendApplicationFocus(_scene, false);
  ExpectPaused(true);
  SendApplicationFocus(_scene, true);
  Frames(5);
  ExpectPaused(true);
  Tap("Resume");
  ExpectPaused(false);

  SendApplicationPause(_scene, true);
  ExpectPaused(true);
  SendApplicationPause(_scene, false);
  ExpectPaused(true);
  Tap("Resume");
  ExpectPaused(false);
}

TEST_F(UIPauseTest, NothingPausesWhileTheBallWaitsOnThePaddle) {
  StartLevel(0);
  SendApplicationFocus(_scene, false);
  EXPECT_EQ(_match->MatchState(), MatchState::WAITING);
  EXPECT_FALSE(Shown("PauseContent"));
}

TEST_F(UIPauseTest, RestartResumesAndPlaysTheLevelAgain) {
  Tap("Pause");
  Heard<> loads;
  loads.Listen(_match->OnMatchLoad);
  Tap("Restart");
  EXPECT_EQ(loads.count, 1);
  EXPECT_EQ(_match->MatchState(), MatchState::WAITING);
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_FALSE(Shown("PauseContent"));
}

// The loss is recorded as for a lost level, a better stored result stays, and the revive
// screen shows over a level without blocks.
TEST_F(UIPauseTest, GivingUpRecordsALossKeepsABetterResultAndShowsRevive) {
  Save().SetLevelResult(0, 0, MatchResult::WonSilver);
  Heard<> cleans;
  cleans.Listen(_match->OnLevelClean);
  Tap("Pause");
  Tap("GiveUp");
  EXPECT_EQ(_match->MatchState(), MatchState::ENDED);
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_EQ(cleans.count, 1);
  EXPECT_EQ(Save().GetLevelResult(0, 0), MatchResult::WonSilver);
  EXPECT_FALSE(Shown("PauseContent"));
  Frames(kPanelFrames);
  EXPECT_TRUE(Shown("Revive"));
  EXPECT_FALSE(Shown("End"));

  // Another level, never won: the loss is what is stored.
  StartLevel(1);
  LaunchBall();
  Tap("Pause");
  Tap("GiveUp");
  EXPECT_EQ(Save().GetLevelResult(0, 1), MatchResult::Lost);
  EXPECT_EQ(Stored().worldprogression().at(0).levelresult().at(1), static_cast<int>(MatchResult::Lost));
}

}  // namespace
}  // namespace vellomar
