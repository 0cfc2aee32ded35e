/*
 * Checks what pack rows show and grant, for packs paid by advertisement and by diamonds. The daily
 * pack is bought until its allowance runs out and then again after the scripted clock has passed
 * midnight UTC. The random pack is judged by the change in the stored stock, which the popup must
 * match.
 */
#include "game/screens/ui_store_pack_holder.h"

#include <chrono>

#include "shop_screen_fixture.h"

namespace vellomar {
namespace {

using UIStorePackHolderTest = ShopScreenTest;

TEST_F(UIStorePackHolderTest, ALimitedAdvertisementPackCountsDownTodayAndRefillsTheNextUtcDay) {
  // One hour before midnight UTC, so the two hours added later land at 01:00 on the next day.
  _clock.Set(MakeUtcTime(2026, 12, 23, 23, 0, 0));
  AdReady();
  OpenShop(ShopTabs::DIAMONDS);
  GameObject& offer = RowPart("DiamondTab", "Diamonds_Daily", "BuyAdLimited");
  EXPECT_FALSE(Shown(RowPart("DiamondTab", "Diamonds_Daily", "BuyAd")));
  EXPECT_FALSE(Shown(RowPart("DiamondTab", "Diamonds_Daily", "BuyDiamonds")));
  EXPECT_EQ(RowLabel("DiamondTab", "Diamonds_Daily", "Quantity"), "x25");

  const char* expected[] = {"2/2", "1/2", "0/2"};
  // The row reads 2/2 before the first purchase and 1/2 before the second.
  for (int bought = 0; bought < 2; ++bought) {
    EXPECT_EQ(RowLabel("DiamondTab", "Diamonds_Daily", "BuyAdLimited/Limited"), expected[bought]);
    ASSERT_TRUE(Pressable(offer)) << bought;
    Click(offer);
    _ads->ReportWatched(AdService::Rewarded());
    // The next advertisement loads while the popup is read.
    _ads->ReportLoaded(AdService::Rewarded());
    Frames(kPanelFrames);
    Click(Find("ShopPopup/Window/CloseButton"));
    Frames(kPanelFrames);
  }
  EXPECT_EQ(RowLabel("DiamondTab", "Diamonds_Daily", "BuyAdLimited/Limited"), "0/2");
  // An advertisement was loaded in the last round, so only the spent allowance can be holding the
  // button back. The balance is 2 x 25 = 50.
  EXPECT_FALSE(Pressable(offer));
  EXPECT_EQ(Stored().diamonds(), 50);

  // Past midnight UTC the allowance is back when the shop is opened again.
  _clock.Advance(std::chrono::hours(2));
  // Leaves the shop and lets its panel hide, so that OpenShop really opens it again.
  ServiceProvider::GetService<UIStateService>()->SetState(UIStates::Menu, true);
  Frames(kPanelFrames);
  OpenShop(ShopTabs::DIAMONDS);
  EXPECT_EQ(RowLabel("DiamondTab", "Diamonds_Daily", "BuyAdLimited/Limited"), "2/2");
  EXPECT_TRUE(Pressable(offer));
  // The unlimited offer shows no allowance.
  EXPECT_TRUE(Shown(RowPart("DiamondTab", "Diamonds_Video", "BuyAd")));
  EXPECT_FALSE(Shown(RowPart("DiamondTab", "Diamonds_Video", "BuyAdLimited")));
}

TEST_F(UIStorePackHolderTest, PricedPacksShowPriceAndQuantityAndGrantWhatWasDrawn) {
  Data().set_diamonds(50);
  // Copied before the purchase, since the amount drawn is known only as the difference: a stock
  // that grows by 8 must show "x8".
  const int stock = Data().powerupinstantquantity();
  OpenShop(ShopTabs::POWERUP);
  EXPECT_EQ(RowLabel("PowerUpTab", "PowerUp_Split3", "BuyDiamonds/Cost"), "x45");
  EXPECT_EQ(RowLabel("PowerUpTab", "PowerUp_Split3", "Quantity"), "x3");
  // A random pack shows its nominal quantity; the popup tells what was drawn.
  EXPECT_EQ(RowLabel("PowerUpTab", "PowerUp_ThrowLucky", "Quantity"), "x7");
  EXPECT_EQ(RowLabel("PowerUpTab", "PowerUp_ThrowLucky", "BuyDiamonds/Cost"), "x10");

  Click(RowPart("PowerUpTab", "PowerUp_ThrowLucky", "BuyDiamonds"));
  Frames(kPanelFrames);
  ASSERT_TRUE(PopupShown());
  const int drawn = Stored().powerupinstantquantity() - stock;
  EXPECT_GE(drawn, 5);
  EXPECT_LE(drawn, 9);
  EXPECT_EQ(PopupQuantity(), "x" + std::to_string(drawn));
  // 40 left: the 45 pack is out of reach now.
  EXPECT_FALSE(Pressable(RowPart("PowerUpTab", "PowerUp_Split3", "BuyDiamonds")));
}

}  // namespace
}  // namespace vellomar
