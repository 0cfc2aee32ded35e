// Every screen on the game's canvas, in the real program's scene: the full screens replace each
// other, popups open over them, and each has a way back, all through the real buttons.
#include "game/scene/game_screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/ui_in_game_store_button.h"
#include "support/game_harness.h"
#include "ui_states/ui_aspect_ratio_service.h"
#include "ui_states/ui_state_service.h"
#include "ui_states/ui_states.h"

namespace vellomar {
namespace {

// Frames enough for every panel to follow a change of state.
constexpr int kPanelFrames = 12;

// Each test makes its own GameHarness, because the tests need different settings and some need
// several games in turn.
class GameScreensTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(GameHarness::ContentReady()); }

  // The search includes inactive objects, so a hidden screen is found and gives false. A name that
  // is not found fails the test, so a misspelled name can't pass as a hidden screen.
  static bool Shown(GameHarness& game, const std::string& name) {
    const GameObject* found = game.scene().Find(name, true);
    EXPECT_NE(found, nullptr) << name;
    return found != nullptr && found->activeInHierarchy();
  }
  static UIStateService& States() { return *ServiceProvider::GetService<UIStateService>(); }
};

TEST_F(GameScreensTest, AFreshStartShowsTheSplashThenTheMenuAndPlayStartsTheFirstLevelWithTheTutorial) {
  GameHarness::Settings settings;
  // Without a level the game starts at the splash instead of going straight into a match.
  settings.level.reset();
  GameHarness game(settings);
  game.Frames(kPanelFrames);
  EXPECT_TRUE(Shown(game, "Splash"));
  EXPECT_FALSE(States().IsStateActive(UIStates::Menu));
  EXPECT_EQ(game.match().CurrentLevel(), nullptr) << "no match before the player asks for one";

  game.Seconds(3.f);
  EXPECT_TRUE(States().IsStateActive(UIStates::Menu));
  EXPECT_TRUE(Shown(game, "Menu"));
  EXPECT_FALSE(Shown(game, "Splash"));
  // The reward is handled only if it is offered, and must be closed first: while it is open it
  // takes the back key, and the check below would fail.
  if (States().IsStateActive(UIStates::DailyRewards)) {
    EXPECT_TRUE(game.events().HandlesBack()) << "the offered reward's close button takes the back key";
    ASSERT_TRUE(game.Click("BtnCloseDailyRewards"));
    game.Frames(kPanelFrames);
  }
  EXPECT_FALSE(game.events().HandlesBack()) << "on the menu the back key quits the desktop game";

  ASSERT_TRUE(game.Click("PlayButton"));
  game.Frames(kPanelFrames);
  EXPECT_TRUE(States().IsStateActive(UIStates::Game));
  EXPECT_TRUE(States().IsStateActive(UIStates::Tutorial)) << "a new player's first match teaches the aim";
  EXPECT_EQ(game.match().CurrentWorldIndex(), 0);
  EXPECT_EQ(game.match().CurrentLevelIndex(), 0);
  EXPECT_TRUE(Shown(game, "Game"));
  EXPECT_FALSE(Shown(game, "Menu"));
  EXPECT_TRUE(game.events().HandlesBack()) << "in play the back key pauses";
}

TEST_F(GameScreensTest, ALevelAskedForAtStartTakesTheScreenAndTheSplashOpensNoMenuOverIt) {
  GameHarness::Settings settings;
  // Level numbers count from 1 and indexes from 0, so level 2 of world 1 is index 1 below.
  settings.level = LevelNumber{1, 2};
  GameHarness game(settings);
  // Four seconds outlast the splash, which has opened the menu after three in the other tests, so
  // a late menu would show up here.
  game.Seconds(4.f);
  EXPECT_TRUE(States().IsStateActive(UIStates::Game));
  EXPECT_FALSE(States().IsStateActive(UIStates::Menu));
  EXPECT_FALSE(Shown(game, "Splash"));
  EXPECT_EQ(game.match().CurrentLevelIndex(), 1);
}

TEST_F(GameScreensTest, TheRatingPromptComesOnTheFifthAndTenthVisitOfTheMenu) {
  GameHarness::Settings settings;
  settings.level.reset();
  GameHarness game(settings);
  game.Seconds(3.f);  // the splash opens the menu: the first visit
  ASSERT_TRUE(States().IsStateActive(UIStates::Menu));
  // Collects the visits on which the prompt appeared, so the final comparison also catches a
  // prompt that comes too early or too often.
  std::vector<int> prompted;
  // Each round starts on the menu and ends by returning to it. The return is the next visit, and
  // the first frames of the next round let its panels settle.
  for (int visit = 1; visit <= 10; ++visit) {
    game.Frames(kPanelFrames);
    if (States().IsStateActive(UIStates::RatePopup)) {
      prompted.push_back(visit);
      ASSERT_TRUE(game.Click("BtnLater"));
    }
    // A new player's first daily reward is offered on the way in: later.
    if (States().IsStateActive(UIStates::DailyRewards)) {
      ASSERT_TRUE(game.Click("BtnCloseDailyRewards"));
    }
    game.Frames(kPanelFrames);
    // To the levels of world 1 and back by its back button.
    ASSERT_TRUE(game.Click("World1"));
    game.Frames(kPanelFrames);
    // The path picks the level screen's own button, since other screens have a BackButton too.
    ASSERT_TRUE(game.Click("LevelSelect/Header/BackButton"));
  }
  EXPECT_EQ(prompted, (std::vector<int>{5, 10}));
}

TEST_F(GameScreensTest, TheInGameShopPausesTheMatchAndItsBackButtonReturnsToThePausedMatch) {
  GameHarness game;
  game.Frames(kPanelFrames);
  game.Tap();
  game.Frames(30);
  ASSERT_EQ(game.match().MatchState(), MatchState::PLAYING);

  ASSERT_TRUE(game.Click("OpenInGameStore"));
  EXPECT_EQ(game.match().MatchState(), MatchState::PAUSED);
  game.Frames(kPanelFrames);
  EXPECT_TRUE(Shown(game, "Shop"));
  EXPECT_FALSE(Shown(game, "Game")) << "the shop replaces the gameplay screen";
  // Counted while the shop is open and compared after the return, to show that the visit neither
  // loses nor adds a ball.
  const int balls = game.play.balls->BallsInPlay();

  ASSERT_TRUE(game.Click("Shop/Header/BackButton"));
  game.Frames(kPanelFrames);
  EXPECT_TRUE(States().IsStateActive(UIStates::Game));
  EXPECT_FALSE(States().IsStateActive(UIStates::Menu));
  EXPECT_TRUE(Shown(game, "Game"));
  // Still paused, the pause screen on top: the player resumes when ready.
  EXPECT_EQ(game.match().MatchState(), MatchState::PAUSED);
  EXPECT_EQ(game.play.balls->BallsInPlay(), balls);
  ASSERT_TRUE(game.Click("Resume"));
  EXPECT_EQ(game.match().MatchState(), MatchState::PLAYING);

  // Opened any other way, the shop's back goes to the menu.
  States().SetState(UIStates::Shop, true);
  game.Frames(kPanelFrames);
  ASSERT_TRUE(game.Click("Shop/Header/BackButton"));
  EXPECT_TRUE(States().IsStateActive(UIStates::Menu));
  EXPECT_FALSE(States().IsStateActive(UIStates::Game));
}

TEST_F(GameScreensTest, TheEndAndReviveScreensHaveAWayToTheMenu) {
  struct Case {
    MatchResult result;
    int stars;
    const char* screen;
  };
  constexpr Case kCases[] = {{MatchResult::WonGold, 3, "End"}, {MatchResult::Lost, 0, "Revive"}};
  for (const Case& ended : kCases) {
    SCOPED_TRACE(ended.screen);
    // A new game for each case, destroyed at the end of the round, so the second result doesn't
    // start from the menu the first one ended on.
    GameHarness game;
    game.Frames(kPanelFrames);
    game.Tap();
    game.Frames(2);
    // The match is ended directly, which reaches the screen without playing the level out.
    game.match().EndMatch(ended.result, ended.stars);
    game.Frames(kPanelFrames);
    ASSERT_TRUE(Shown(game, ended.screen));
    // Both screens have a HomeButton, so the screen's name leads the path, as in End/HomeButton.
    ASSERT_TRUE(game.Click(std::string(ended.screen) + "/HomeButton"));
    game.Frames(kPanelFrames);
    EXPECT_TRUE(States().IsStateActive(UIStates::Menu));
    EXPECT_FALSE(Shown(game, ended.screen));
    EXPECT_TRUE(Shown(game, "Menu"));
  }
}

TEST_F(GameScreensTest, PopupsOpenOverTheMatchAndTheirCloseButtonsCloseOnlyThem) {
  GameHarness game;
  game.Frames(kPanelFrames);
  struct Popup {
    const UIStateAsset& state;
    const char* panel;
    const char* close;
  };
  // The panel's name can differ from its state's: the RatePopup state shows PreRateUsPopup, while
  // kRateUs shows RateUsPopup.
  const Popup popups[] = {{UIStates::DailyRewards, "DailyRewards", "BtnCloseDailyRewards"},
                          {GameScreenStates::kLuckyWheel, "LuckyWheel", "BtnCloseLuckyWheel"},
                          {GameScreenStates::kSettings, "Settings", "BtnCloseSettings"},
                          {UIStates::RatePopup, "PreRateUsPopup", "BtnCloseRatePopup"},
                          {GameScreenStates::kRateUs, "RateUsPopup", "BtnCloseRateUs"}};
  // Each popup is opened twice, closed once by its button and once by the back key. A round ends
  // with the popup closed, so the next one starts over the bare match.
  for (const Popup& popup : popups) {
    SCOPED_TRACE(popup.panel);
    States().SetState(popup.state, true);
    game.Frames(kPanelFrames);
    EXPECT_TRUE(Shown(game, popup.panel));
    EXPECT_TRUE(Shown(game, "Game")) << "a popup stands alone: the screen below stays";
    ASSERT_TRUE(game.Click(popup.close));
    game.Frames(kPanelFrames);
    EXPECT_FALSE(Shown(game, popup.panel));
    EXPECT_TRUE(States().IsStateActive(UIStates::Game));
    // The back key closes it too.
    States().SetState(popup.state, true);
    game.Frames(kPanelFrames);
    // The game state must still be active afterwards: the key closes the popup and doesn't leave
    // the screen below.
    game.events().Key(NavigationKey::Cancel);
    game.Frames(kPanelFrames);
    EXPECT_FALSE(States().IsStateActive(popup.state));
    EXPECT_TRUE(States().IsStateActive(UIStates::Game));
  }
}

TEST_F(GameScreensTest, TheCanvasClassifiesTheScreenForBothLayouts) {
  struct Case {
    int width;
    int height;
    AspectRatioTarget target;
  };
  // The ratio is the long side over the short one: 1920 / 1080 is 16 / 9, and 2048 / 1536 is 4 /
  // 3.
  constexpr Case kCases[] = {{1080, 1920, AspectRatioTarget::A16X9}, {1536, 2048, AspectRatioTarget::A4X3}};
  for (const Case& screen : kCases) {
    GameHarness::Settings settings;
    settings.width = screen.width;
    settings.height = screen.height;
    GameHarness game(settings);
    game.Frames(2);
    // The service is fetched in each round, after two frames have given the canvas time to
    // classify this game's screen.
    EXPECT_EQ(ServiceProvider::GetService<UIAspectRatioService>()->CurrentAspectRatioTarget, screen.target)
        << screen.width << " x " << screen.height;
  }
}

}  // namespace
}  // namespace vellomar
