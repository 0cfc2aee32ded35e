/*
 * Walks through the main menu's buttons and checks where each leads and what the menu shows on a
 * visit. The fixture passes the splash to reach the menu; tests then change the save, the clock or
 * the advertisement and click. Much of the menu is brought up to date when it is shown, so a
 * change made while it is open is followed by VisitAgain before the result is read. Visits are
 * also counted for the rating prompt, which makes the number of returns matter.
 */
#include "game/screens/ui_main_menu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "game/data/tutorial_ids.h"
#include "game/screens/ui_shop.h"
#include "game/screens/ui_world_level.h"
#include "game/services/rate_service.h"
#include "menu_screens_fixture.h"
#include "platform/ui/slider.h"

namespace vellomar {
namespace {

using namespace std::chrono_literals;

class UIMainMenuTest : public MenuScreensTest {
 protected:
  // With an advertisement loaded before the menu first shows, its gift button is offered.
  explicit UIMainMenuTest(bool adLoaded = false) {
    // The advertisement has to be loaded before ToMenu, because the gift button is decided when
    // the menu first shows.
    if (adLoaded) AdReady();
    ToMenu();
  }

  // Leaves the menu for the level selection and comes back: one more visit.
  void VisitAgain() {
    // The menu must really be left first, so that opening it again counts as a new showing.
    Open(UIStates::LevelSelect);
    Open(UIStates::Menu);
  }
  // Gives the first `levels` levels of a world the same result, by default all of them, and
  // overwrites what was saved there.
  void WinWorld(int world, MatchResult result, int levels = SaveService::NumberOfLevelsPerWorld) {
    for (int level = 0; level < levels; ++level) Save().SetLevelResult(world, level, result);
  }
};

TEST_F(UIMainMenuTest, PlayOnAFreshSaveStartsTheFirstLevelWithTheTutorial) {
  ASSERT_TRUE(Shown("Canvas/Menu"));
  Click("Canvas/Menu/PlayButton");
  EXPECT_EQ(Match().CurrentWorldIndex(), 0);
  EXPECT_EQ(Match().CurrentLevelIndex(), 0);
  EXPECT_EQ(Match().MatchState(), MatchState::WAITING);
  // The tutorial is a state on top of the game, so both are active at once.
  EXPECT_TRUE(StateActive(UIStates::Game));
  EXPECT_TRUE(StateActive(UIStates::Tutorial));
  // The states change at the click, but the menu panel is gone only after its closing has settled.
  Settle();
  EXPECT_FALSE(Shown("Canvas/Menu")) << "the match replaces the menu";
}

TEST_F(UIMainMenuTest, PlayGoesOnWithTheFirstLevelNotWonWithoutTheTutorialOnceAMatchEnded) {
  Save().SetLevelResult(0, 0, MatchResult::WonGold);
  Save().SetLevelResult(0, 1, MatchResult::WonBronze);
  Save().SetLevelResult(0, 2, MatchResult::Lost);
  Save().SetTutorialViewed(TutorialIds::HasPlayedBefore);
  Click("Canvas/Menu/PlayButton");
  EXPECT_EQ(Match().CurrentWorldIndex(), 0);
  // Indexes 0 and 1 have medals and index 2 was lost; a loss does not count as won, so Play goes
  // there.
  EXPECT_EQ(Match().CurrentLevelIndex(), 2);
  EXPECT_FALSE(StateActive(UIStates::Tutorial));

  // A whole world won: Play goes into the next one.
  WinWorld(0, MatchResult::WonSilver);
  Open(UIStates::Menu);
  Click("Canvas/Menu/PlayButton");
  EXPECT_EQ(Match().CurrentWorldIndex(), 1);
  EXPECT_EQ(Match().CurrentLevelIndex(), 0);
}

TEST_F(UIMainMenuTest, TheShopAndSkinsButtonsOpenTheShopOnTheirTab) {
  // Starts from a tab that neither button asks for, so the DIAMONDS below can only come from the
  // click.
  UIShop::SetNextTab(ShopTabs::RACKET);
  Click("Canvas/Menu/BottomRow/ShopButton");
  EXPECT_EQ(UIShop::NextTab(), ShopTabs::DIAMONDS);
  EXPECT_TRUE(StateActive(UIStates::Shop));
  EXPECT_FALSE(StateActive(UIStates::Menu));

  Open(UIStates::Menu);
  Click("Canvas/Menu/BottomRow/SkinsButton");
  EXPECT_EQ(UIShop::NextTab(), ShopTabs::SKINS);
  EXPECT_TRUE(StateActive(UIStates::Shop));
}

TEST_F(UIMainMenuTest, TheWheelAndSettingsButtonsOpenTheirScreens) {
  Click("Canvas/Menu/BottomRow/LuckyWheelButton");
  EXPECT_TRUE(StateActive(kLuckyWheelState));
  Click("Canvas/Menu/TopBar/SettingsButton");
  EXPECT_TRUE(StateActive(kSettingsState));
}

TEST_F(UIMainMenuTest, WithoutAnAdvertisementThereIsNoGiftButton) {
  EXPECT_FALSE(Shown("Canvas/Menu/GiftButton"));
}

// GoogleTest builds a fixture without arguments, so a menu that starts with an advertisement
// loaded needs a class of its own.
class UIMainMenuWithAdTest : public UIMainMenuTest {
 protected:
  UIMainMenuWithAdTest() : UIMainMenuTest(true) {}
};

TEST_F(UIMainMenuWithAdTest, TheGiftButtonGrantsItsRewardAfterTheAdvertisement) {
  ASSERT_TRUE(Shown("Canvas/Menu/GiftButton"));
  Click("Canvas/Menu/GiftButton");
  ASSERT_EQ(_ads->ShowRequests.size(), 1u);
  ScriptedAdsSdk& sdk = *_ads;
  sdk.ReportWatched(AdService::Rewarded());
  Settle();
  // Read from the store and not from the running game, which proves the save as well as the grant.
  EXPECT_EQ(Stored().diamonds(), 20) << "granted and saved";
}

// The button follows the reward service on every showing of the menu: pressable on a fresh
// save, not after the claim, pressable again a day later when the menu is shown again.
TEST_F(UIMainMenuTest, TheDailyRewardsButtonIsPressableExactlyWhileARewardIsDue) {
  // The reference is kept over all the visits below, so the same button has to change its state
  // each time.
  Button& daily = ButtonOf("Canvas/Menu/BottomRow/DailyRewardsButton");
  EXPECT_TRUE(daily.interactable());
  Click("Canvas/Menu/BottomRow/DailyRewardsButton");
  EXPECT_TRUE(StateActive(UIStates::DailyRewards));
  Settle();
  Click("Canvas/DailyRewards/Card/Days/Day1/BtnClaim");  // no advertisement loaded: claims at once
  ASSERT_EQ(Data().diamonds(), 10);
  // Both screens are closed by hand, so that the daily rewards found open at the end can only have
  // been opened by the new day.
  States().SetState(UIStates::DailyRewards, false);
  States().SetState(UIStates::RewardPopUp, false);
  VisitAgain();
  EXPECT_FALSE(daily.interactable());

  _clock.Set(_clock.UtcNow() + 24h);
  // Moving the clock does not touch the button; it is worked out again only on the next showing.
  EXPECT_FALSE(daily.interactable()) << "not until the menu is shown again";
  VisitAgain();
  EXPECT_TRUE(daily.interactable());
  EXPECT_TRUE(StateActive(UIStates::DailyRewards)) << "a new day opens the daily rewards by itself";
}

TEST_F(UIMainMenuTest, TheRatingPromptOpensOnTheFifthAndTenthVisitOfARun) {
  std::vector<int> opened;
  for (int visit = 2; visit <= 12; ++visit) {  // the first visit was the one after the splash
    VisitAgain();
    if (StateActive(UIStates::RatePopup)) {
      opened.push_back(visit);
      // Closes the prompt again, otherwise the following visits would find it still active and be
      // recorded too.
      States().SetState(UIStates::RatePopup, false);
    }
  }
  EXPECT_EQ(opened, (std::vector<int>{5, 10}));
  // Eleven returns, visits 2 to 12, plus the first showing after the splash.
  EXPECT_EQ(ServiceProvider::GetService<RateService>()->numberOfSignals, 12);
}

TEST_F(UIMainMenuTest, APlayerWhoRatedIsNeverAskedAgain) {
  // Rated before the fifth visit, so neither the fifth nor the tenth may open the prompt.
  ServiceProvider::GetService<RateService>()->Rate(5);
  for (int visit = 2; visit <= 12; ++visit) {
    VisitAgain();
    ASSERT_FALSE(StateActive(UIStates::RatePopup)) << visit;
  }
}

TEST_F(UIMainMenuTest, EachWorldButtonShowsItsProgressAndOpensItsLevels) {
  WinWorld(0, MatchResult::WonGold, 10);
  WinWorld(1, MatchResult::WonBronze);
  // The results were saved while the menu was open, so it takes another visit for the bars to show
  // them.
  VisitAgain();
  // Ten golds out of 25 levels give 10 / 25 = 0.4, so a gold counts in full. In the second world,
  // 25 bronzes give only 0.25, so a bronze counts for a quarter of a level.
  EXPECT_FLOAT_EQ(Object("Canvas/Menu/Worlds/World1/WorldProgression").GetComponent<Slider>()->value(), 0.4f);
  EXPECT_EQ(TextOf("Canvas/Menu/Worlds/World1/Progress/Label"), "40%");
  EXPECT_FLOAT_EQ(Object("Canvas/Menu/Worlds/World2/WorldProgression").GetComponent<Slider>()->value(),
                  0.25f);
  EXPECT_EQ(TextOf("Canvas/Menu/Worlds/World2/Progress/Label"), "25%");
  EXPECT_EQ(TextOf("Canvas/Menu/Worlds/World2/Number/Label"), "2");

  Click("Canvas/Menu/Worlds/World2");
  // The world number is counted from 0 here, while the header and the button show the same world
  // as 2.
  EXPECT_EQ(Levels().CurrentWorldNumber(), 1);
  EXPECT_TRUE(StateActive(UIStates::LevelSelect));
  EXPECT_FALSE(StateActive(UIStates::Menu));
  Settle();
  EXPECT_TRUE(Shown("Canvas/LevelSelect"));
  EXPECT_EQ(TextOf("Canvas/LevelSelect/Header/WorldNumber/Label"), "2");
}

// Every label of the menu is the string table's, in the language on screen.
TEST_F(UIMainMenuTest, TheLabelsFollowTheLanguage) {
  struct Case {
    int locale;
    // The order must match that of `paths` below, as the two lists are compared index by index.
    std::vector<std::string> labels;  // play, world, shop, skins, daily, wheel
  };
  const std::vector<Case> cases = {
      {0, {"PLAY", "WORLD", "Shop", "Skins", "Daily", "Wheel"}},
      {1, {"JOGAR", "MUNDO", "Loja", "Visuais", "Diário", "Roleta"}},
      {2, {"JUGAR", "MUNDO", "Tienda", "Aspectos", "Diario", "Ruleta"}},
  };
  const std::vector<std::string> paths = {
      "Canvas/Menu/PlayButton/Label",
      "Canvas/Menu/Worlds/World1/Heading/Label",
      "Canvas/Menu/BottomRow/ShopButton/Caption/Label",
      "Canvas/Menu/BottomRow/SkinsButton/Caption/Label",
      "Canvas/Menu/BottomRow/DailyRewardsButton/Caption/Label",
      "Canvas/Menu/BottomRow/LuckyWheelButton/Caption/Label",
  };
  for (const Case& c : cases) {
    // The labels are read right after the switch, with no frame and no new visit, so the open menu
    // has to follow by itself.
    Localization::Library().SelectLocale(c.locale);
    for (std::size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(TextOf(paths[i]), c.labels[i]) << c.locale;
  }
}

}  // namespace
}  // namespace vellomar
