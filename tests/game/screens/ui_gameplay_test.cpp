#include "game/screens/ui_gameplay.h"

#include <algorithm>

#include "framework/scene/application_events.h"
#include "game/match/drag_input.h"
#include "game/screens/match_screens_fixture.h"
#include "platform/ui/image.h"

namespace vellomar {
namespace {

class UIGameplayTest : public MatchScreensTest {
 protected:
  void SetUp() override { BuildScreens(); }
  int LivesShown() {
    int shown = 0;
    for (int i = 0; i < 3; ++i)
      shown += Object("Life" + std::to_string(i)).GetComponent<Image>()->enabled() ? 1 : 0;
    return shown;
  }
  DragInput& Drag() { return *Object("Game").GetComponent<DragInput>(); }
};

TEST_F(UIGameplayTest, ShowsTheStageAndOneImagePerLife) {
  // The window's focus comes and goes before the screen ever showed: nothing happens.
  SendApplicationFocus(_scene, false);
  SendApplicationPause(_scene, true);
  StartLevel(4);
  ASSERT_TRUE(Shown("Game"));
  EXPECT_EQ(TextOf("StageText"), "1 - 5");
  EXPECT_EQ(LivesShown(), 3);
  LaunchBall();
  _match->DamagePlayer();
  EXPECT_EQ(LivesShown(), 2);
  LaunchBall();
  _match->DamagePlayer();
  EXPECT_EQ(LivesShown(), 1);
  // Another level loaded while the screen is up (a restart elsewhere): the stage follows.
  StartLevel(2);
  EXPECT_EQ(TextOf("StageText"), "1 - 3");
  EXPECT_EQ(LivesShown(), 3);
}

TEST_F(UIGameplayTest, StockButtonsUseTheStockAndFollowItsChanges) {
  Save().PlayerData.set_powerupinstantquantity(1);
  Save().PlayerData.set_powerupmultiplequantity(0);
  StartLevel(0);
  LaunchBall();
  EXPECT_EQ(TextOf("UsePowerUpThrowBalls/Badge/Count"), "1");
  EXPECT_EQ(TextOf("UsePowerUpSplitBalls/Badge/Count"), "0");
  EXPECT_TRUE(ButtonNamed("UsePowerUpThrowBalls").IsInteractable());
  EXPECT_FALSE(ButtonNamed("UsePowerUpSplitBalls").IsInteractable());

  Heard<PowerUp> used;
  used.Listen(_match->OnPowerUpUsed);
  Tap("UsePowerUpThrowBalls");
  ASSERT_EQ(used.count, 1);
  EXPECT_EQ(std::get<0>(used.values[0]), PowerUp::THROW_BALLS);
  EXPECT_EQ(TextOf("UsePowerUpThrowBalls/Badge/Count"), "0");
  EXPECT_FALSE(ButtonNamed("UsePowerUpThrowBalls").IsInteractable());
  EXPECT_EQ(Stored().powerupinstantquantity(), 0);

  // A stock given elsewhere (a shop, a gift) shows on the next frame.
  Save().PlayerData.set_powerupmultiplequantity(2);
  Frames(1);
  EXPECT_EQ(TextOf("UsePowerUpSplitBalls/Badge/Count"), "2");
  ASSERT_TRUE(ButtonNamed("UsePowerUpSplitBalls").IsInteractable());
  const int balls = _balls->BallsInPlay();
  Tap("UsePowerUpSplitBalls");
  EXPECT_EQ(TextOf("UsePowerUpSplitBalls/Badge/Count"), "1");
  EXPECT_EQ(_balls->BallsInPlay(), balls * 3);
}

// The finger's drag over the play area aims while the ball waits, its release launches, and the
// drag area is reset at the launch and at every round start.
TEST_F(UIGameplayTest, TheDragAreaAimsLaunchesAndIsResetAtLaunchAndRoundStart) {
  StartLevel(0);
  Heard<float> aims, launches, moves;
  aims.Listen(_match->OnRequestAimingBall);
  launches.Listen(_match->OnRequestLaunchBall);
  moves.Listen(_match->OnRequestPaddleMove);
  const float w = static_cast<float>(Screen::width());
  DragAndRelease(w * 0.5f, w * 0.7f);
  EXPECT_EQ(aims.count, 2);
  ASSERT_EQ(launches.count, 1);
  EXPECT_GT(std::get<0>(launches.values[0]), 0.6f);
  EXPECT_EQ(_match->MatchState(), MatchState::PLAYING);
  EXPECT_FLOAT_EQ(Drag().currentPosition(), 0.5f);
  EXPECT_FALSE(Drag().isInteractable());

  // In play the drag moves the paddle from the middle again.
  const float y = Screen::height() * 0.5f;
  _events->PointerDown({w * 0.5f, y});
  _events->PointerMove({w * 0.4f, y});
  ASSERT_EQ(moves.count, 1);
  EXPECT_LT(std::get<0>(moves.values[0]), 0.5f);
  EXPECT_TRUE(Drag().isInteractable());
  _match->DamagePlayer();  // a new round while the finger is down
  EXPECT_FLOAT_EQ(Drag().currentPosition(), 0.5f);
  EXPECT_FALSE(Drag().isInteractable());
  _events->PointerUp({w * 0.4f, y});
}

TEST_F(UIGameplayTest, TheRewardedPowerUpButtonPausesTheMatch) {
  // Placed where the layout leaves room for it, before the screen first shows.
  Transform& slot = Object("PowerUpAdSlot").transform();
  GameObject& offer = _scene.CreateObjectWith<RectTransform>("PowerUpOffer", &slot);
  static_cast<RectTransform&>(offer.transform()).SetSizeDelta({130.f, 130.f});
  offer.AddComponent<Image>();
  _gameplay->GetPowerUpAdButton = &offer.AddComponent<Button>();
  StartLevel(0);
  LaunchBall();
  Tap("PowerUpOffer");
  EXPECT_EQ(_match->MatchState(), MatchState::PAUSED);
  EXPECT_TRUE(Shown("PauseContent"));
}

// The first match shows the tutorial; the first aiming drag closes it; the flag that it was seen
// reaches storage when the match ends, also when it is lost, so quitting on the revive screen
// does not bring it back.
TEST_F(UIGameplayTest, TheTutorialClosesAtTheFirstAimAndIsSavedWhenTheMatchIsLost) {
  StartLevel(0);
  ASSERT_TRUE(Shown("Tutorial"));
  const float w = static_cast<float>(Screen::width());
  const float y = Screen::height() * 0.5f;
  _events->PointerDown({w * 0.5f, y});
  _events->PointerMove({w * 0.55f, y});
  Frames(kPanelFrames);
  EXPECT_FALSE(Shown("Tutorial"));
  _events->PointerUp({w * 0.55f, y});

  for (int i = 0; i < 3; ++i) _match->DamagePlayer();
  ASSERT_EQ(_match->MatchState(), MatchState::ENDED);
  const PlayerGameData stored = Stored();
  const auto& ids = stored.tutorialids();
  EXPECT_NE(std::find(ids.begin(), ids.end(), TutorialIds::HasPlayedBefore), ids.end());

  StartLevel(0);
  EXPECT_FALSE(Shown("Tutorial"));
}

}  // namespace
}  // namespace vellomar
