/*
 * Compares how the two counters on the canvas keep up with the save: the diamond text changes with
 * each update made through the save service, while the star text is worked out when its object is
 * shown. The shop button beside the diamonds is covered too, with the tab it picks and the level
 * clean it sets off.
 */
#include <gtest/gtest.h>

#include "game/data/save_service.h"
#include "game/match/match_service.h"
#include "game/scene/reward_counters.h"
#include "game/screens/ui_diamond_counter.h"
#include "game/screens/ui_shop.h"
#include "game/screens/ui_star_counter.h"
#include "reward_screens_fixture.h"

namespace vellomar {
namespace {

class UIRewardCountersTest : public RewardScreensTest {
 protected:
  // Both counters are built here, so they are on the canvas before a test body starts.
  UIRewardCountersTest() {
    Transform& root = Object("Canvas").transform();
    _diamonds = &BuildDiamondCounter(root, {-300.f, 860.f});
    _stars = &BuildStarCounter(root, {300.f, 860.f});
  }
  const std::string& DiamondsShown() { return TextOf("Canvas/DiamondCounter/AmountArea/Amount"); }
  const std::string& StarsShown() { return TextOf("Canvas/StarCounter/AmountArea/Amount"); }

  UIDiamondCounter* _diamonds = nullptr;
  UIStarCounter* _stars = nullptr;
};

TEST_F(UIRewardCountersTest, TheDiamondCounterFollowsEveryChangeOfTheBalance) {
  EXPECT_EQ(DiamondsShown(), "0");
  Save().UpdateDiamondCount(120);
  EXPECT_EQ(DiamondsShown(), "120");
  ASSERT_TRUE(Save().SpendDiamonds(20));
  EXPECT_EQ(DiamondsShown(), "100");

  // Hidden, it still hears the balance; shown again, it reads the save.
  _diamonds->gameObject().SetActive(false);
  // Writes the data directly, past UpdateDiamondCount and SpendDiamonds, so the 7 has to come from
  // the read on showing.
  Data().set_diamonds(7);
  _diamonds->gameObject().SetActive(true);
  EXPECT_EQ(DiamondsShown(), "7");
}

TEST_F(UIRewardCountersTest, TheShopButtonOpensTheShopOnTheDiamondsTabAndCleansTheLevel) {
  // Starts on another tab, so DIAMONDS below can only be the click's doing.
  UIShop::SetNextTab(ShopTabs::SKINS);
  int cleaned = 0;
  ServiceProvider::GetService<MatchService>()->OnLevelClean.Register(Handler<>::Lambda([&] { ++cleaned; }));
  Click("Canvas/DiamondCounter/BtnDiamondShop");
  EXPECT_TRUE(StateActive(UIStates::Shop));
  EXPECT_EQ(UIShop::NextTab(), ShopTabs::DIAMONDS);
  EXPECT_EQ(cleaned, 1);
}

TEST_F(UIRewardCountersTest, TheStarCounterCountsTheStarsWhenShown) {
  EXPECT_EQ(StarsShown(), "0");
  Save().SetLevelResult(0, 0, MatchResult::WonGold);
  Save().SetLevelResult(0, 1, MatchResult::WonBronze);
  EXPECT_EQ(StarsShown(), "0") << "it does not follow changes while shown";
  _stars->gameObject().SetActive(false);
  _stars->gameObject().SetActive(true);
  // One gold and one bronze add up to 4 stars, seen only after the object was switched off and on.
  EXPECT_EQ(StarsShown(), "4");
}

}  // namespace
}  // namespace vellomar
