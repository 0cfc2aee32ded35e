/*
 * Checks which levels the level selection opens, which medals it shows and what its buttons start.
 * Tests write results straight into the save, enter a world through its menu button and read the
 * level buttons back, so the whole path from saved result to lock, stars and selection is covered.
 * The helpers count levels from 1 as the screen does, while worlds, saved results and the match
 * count from 0.
 */
#include "game/screens/ui_levels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/ui_level_button.h"
#include "menu_screens_fixture.h"
#include "platform/ui/event_system.h"

namespace vellomar {
namespace {

class UILevelsTest : public MenuScreensTest {
 protected:
  // Every test starts with the menu already reached, which ShowWorld relies on to find the world
  // buttons.
  UILevelsTest() { ToMenu(); }

  // The level selection of `world` (zero-based), as its world button opens it.
  void ShowWorld(int world) {
    Open(UIStates::Menu);
    Click("Canvas/Menu/Worlds/World" + std::to_string(world + 1));
    Settle();
    ASSERT_TRUE(Shown("Canvas/LevelSelect"));
  }
  static std::string PathOf(int number) { return "Canvas/LevelSelect/Levels/Level" + std::to_string(number); }
  // Level `number` as shown, counted from 1.
  UILevelButton& Button(int number) { return *_levels->LevelButtons[number - 1]; }
  // Tells whether level `number` can be pressed. This overload would hide the base class's Open,
  // which switches screens, so the using-declaration at the end of the class brings that one back
  // into scope.
  bool Open(int number) { return Button(number).BtnSelectLevel->interactable(); }
  int StarsShown(int number) {
    int stars = 0;
    // activeInHierarchy also needs every parent to be active, so stars on a hidden button count as
    // 0.
    for (const GameObject* star : Button(number).StarObjects) stars += star->activeInHierarchy() ? 1 : 0;
    return stars;
  }
  using MenuScreensTest::Open;
};

TEST_F(UILevelsTest, AFreshSaveOpensOnlyTheFirstLevelOfTheFirstWorld) {
  ShowWorld(0);
  ASSERT_EQ(_levels->LevelButtons.Count(), 25);
  EXPECT_FALSE(Shown("Canvas/LevelSelect/Levels/LevelTemplate")) << "the template stays hidden";
  for (int number = 1; number <= 25; ++number) {
    SCOPED_TRACE(number);
    EXPECT_TRUE(Shown(PathOf(number)));
    EXPECT_EQ(TextOf(PathOf(number) + "/Number/Label"), std::to_string(number));
    // Exactly one of the two holds for each level: it can be pressed, or its lock is shown.
    EXPECT_EQ(Open(number), number == 1);
    EXPECT_EQ(Shown(PathOf(number) + "/Lock"), number != 1);
    EXPECT_EQ(StarsShown(number), 0);
  }
  EXPECT_TRUE(_log.Contains("UILevels: world 0"));

  ShowWorld(1);
  EXPECT_EQ(TextOf("Canvas/LevelSelect/Header/WorldNumber/Label"), "2");
  // Even the first level is closed here, since the last level of the world before has no medal.
  for (int number = 1; number <= 25; ++number) EXPECT_FALSE(Open(number)) << number;
  EXPECT_EQ(_levels->LevelButtons.Count(), 25) << "a world always shows 25 buttons";
}

// Levels numbered as shown: 4 won with silver and 5 lost.
TEST_F(UILevelsTest, ALevelOpensAfterAnyMedalOnTheOneBeforeAndShowsItsOwnMedal) {
  Save().SetLevelResult(0, 0, MatchResult::WonGold);
  Save().SetLevelResult(0, 1, MatchResult::WonBronze);
  Save().SetLevelResult(0, 2, MatchResult::WonGold);
  Save().SetLevelResult(0, 3, MatchResult::WonSilver);
  Save().SetLevelResult(0, 4, MatchResult::Lost);
  ShowWorld(0);
  // Gold, bronze and silver show 3, 1 and 2 stars. Level 5 was lost and shows none, yet it is open
  // thanks to the silver on level 4; level 6 stays closed because a loss is no medal.
  const std::vector<int> stars = {3, 1, 3, 2, 0, 0};
  const std::vector<bool> open = {true, true, true, true, true, false};
  for (int number = 1; number <= 6; ++number) {
    SCOPED_TRACE(number);
    EXPECT_EQ(StarsShown(number), stars[static_cast<std::size_t>(number - 1)]);
    EXPECT_EQ(Open(number), open[static_cast<std::size_t>(number - 1)]);
  }
  // Keys and controllers start on the furthest open level.
  EXPECT_EQ(_events->currentSelectedGameObject(), &Button(5).gameObject());
}

TEST_F(UILevelsTest, TheNextWorldOpensOnTheLastLevelsMedalAlone) {
  struct Case {
    const char* name;
    MatchResult others;
    MatchResult last;
    bool opens;
  };
  const Case cases[] = {
      {"all gold but the last lost", MatchResult::WonGold, MatchResult::Lost, false},
      {"the last with bronze", MatchResult::NotPlayed, MatchResult::WonBronze, true},
      {"the last with silver", MatchResult::Lost, MatchResult::WonSilver, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the results of the previous case, so each case rests on its own 25 results alone.
    Data().clear_worldprogression();
    // Indexes 0 to 23 get the common result and index 24, the last of the world, gets the deciding
    // one.
    for (int level = 0; level < 24; ++level) Save().SetLevelResult(0, level, c.others);
    Save().SetLevelResult(0, 24, c.last);
    ShowWorld(1);
    EXPECT_EQ(Open(1), c.opens);
    // The new world opens at its first level only, which has no medal yet to open the second.
    EXPECT_FALSE(Open(2));
  }
}

TEST_F(UILevelsTest, AnOpenLevelStartsItsMatchAndAClosedOneDoesNothing) {
  Save().SetLevelResult(0, 0, MatchResult::WonBronze);
  ShowWorld(0);
  // The closed level is pressed first: once level 2 has started a match, the Game state could no
  // longer show that this press did nothing.
  Click(PathOf(3));
  EXPECT_FALSE(StateActive(UIStates::Game)) << "level 3 is closed";
  Click(PathOf(2));
  EXPECT_TRUE(StateActive(UIStates::Game));
  EXPECT_EQ(Match().CurrentWorldIndex(), 0);
  // Level 2 as shown is index 1 in the match.
  EXPECT_EQ(Match().CurrentLevelIndex(), 1);
}

// Finishing a level and coming back shows the new medal and the level it opened, without the
// screen being built again.
TEST_F(UILevelsTest, ComingBackAfterAMatchShowsItsMedal) {
  ShowWorld(0);
  Click(PathOf(1));
  Settle();
  Match().EndMatch(MatchResult::WonSilver, 2);
  EXPECT_EQ(static_cast<int>(Stored().worldprogression().at(0).levelresult().at(0)),
            static_cast<int>(MatchResult::WonSilver));
  // Goes straight back to the selection, without the world button, so the world chosen earlier
  // must still be the current one.
  Open(UIStates::LevelSelect);
  EXPECT_EQ(StarsShown(1), 2);
  EXPECT_TRUE(Open(2));
  EXPECT_FALSE(Open(3));
  EXPECT_EQ(_levels->LevelButtons.Available(), 0) << "the same 25 buttons, none cloned anew";
}

TEST_F(UILevelsTest, TheBackButtonReturnsToTheMenuAndTheLabelsFollowTheLanguage) {
  ShowWorld(0);
  EXPECT_EQ(TextOf("Canvas/LevelSelect/Header/Title/Label"), "WORLD");
  EXPECT_EQ(TextOf("Canvas/LevelSelect/Header/BackButton/Label"), "Back");
  // The title reads MUNDO in both other languages, so it is the back button's text, Voltar or
  // Volver, that tells them apart.
  Localization::Library().SelectLocale(1);
  EXPECT_EQ(TextOf("Canvas/LevelSelect/Header/Title/Label"), "MUNDO");
  EXPECT_EQ(TextOf("Canvas/LevelSelect/Header/BackButton/Label"), "Voltar");
  Localization::Library().SelectLocale(2);
  EXPECT_EQ(TextOf("Canvas/LevelSelect/Header/BackButton/Label"), "Volver");
  EXPECT_EQ(TextOf("Canvas/LevelSelect/Hint/Label"), "Gana una medalla para abrir el siguiente nivel");
  Click("Canvas/LevelSelect/Header/BackButton");
  EXPECT_TRUE(StateActive(UIStates::Menu));
  Settle();
  EXPECT_TRUE(Shown("Canvas/Menu"));
}

}  // namespace
}  // namespace vellomar
