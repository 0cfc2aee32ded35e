#include "game/screens/ui_shop_popup.h"

#include "shop_screen_fixture.h"

namespace vellomar {
namespace {

using UIShopPopupTest = ShopScreenTest;

TEST_F(UIShopPopupTest, TwoPurchasesBeforeClosingShowTwoPopupsInOrder) {
  Data().set_diamonds(100);
  OpenShop(ShopTabs::POWERUP);
  // Both completed before the popup has come up.
  Click(RowPart("PowerUpTab", "PowerUp_Split3", "BuyDiamonds"));
  Click(Find("Shop/Tabs/SkinsButton"));
  Click(RowPart("SkinsTab", "Ball_Ruby", "BuyDiamonds"));
  EXPECT_EQ(Data().diamonds(), 5);
  Frames(kPanelFrames);

  ASSERT_TRUE(PopupShown());
  ASSERT_TRUE(_popup->Current().has_value());
  EXPECT_EQ(_popup->Current()->Reward->Name, "PowerUp_Split3");
  EXPECT_EQ(PopupQuantity(), "x3");
  // The popup's backdrop takes presses meant for the shop behind it.
  EXPECT_TRUE(Tap(Find("Shop/Tabs/RacketButton")).has_value());

  Click(Find("ShopPopup/Window/CloseButton"));
  Frames(kPanelFrames);
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(_popup->Current()->Reward->Name, "Ball_Ruby");
  EXPECT_EQ(PopupQuantity(), "(hidden)");

  Click(Find("ShopPopup/Window/CloseButton"));
  EXPECT_FALSE(StateActive(UIStates::ShopPopup));
  Frames(kPanelFrames);
  EXPECT_FALSE(PopupShown());
  EXPECT_TRUE(StateActive(UIStates::Shop));
}

TEST_F(UIShopPopupTest, APurchaseAnsweredWhileThePopupIsOpenWaitsItsTurn) {
  Data().set_diamonds(45);
  AdReady();
  OpenShop(ShopTabs::RACKET);
  Click(RowPart("RacketTab", "Paddle_Neon", "BuyAd"));
  // The player comes back from the advertisement's page to the power-ups... the answer comes
  // after the next purchase has been confirmed on screen.
  Click(Find("Shop/Tabs/PowerUpButton"));
  Click(RowPart("PowerUpTab", "PowerUp_Split3", "BuyDiamonds"));
  Frames(kPanelFrames);
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(_popup->Current()->Reward->Name, "PowerUp_Split3");
  _ads->ReportWatched(AdService::Rewarded());
  Frames(kPanelFrames);
  EXPECT_EQ(_popup->Current()->Reward->Name, "PowerUp_Split3");

  Click(Find("ShopPopup/Window/CloseButton"));
  EXPECT_EQ(_popup->Current()->Reward->Name, "Paddle_Neon");
  Click(Find("ShopPopup/Window/CloseButton"));
  Frames(kPanelFrames);
  EXPECT_FALSE(PopupShown());

  // Reopened later with a new purchase: the new one shows, not the last one seen.
  Data().set_diamonds(45);
  Save().UpdateDiamondCount(0);
  Click(RowPart("PowerUpTab", "PowerUp_Split3", "BuyDiamonds"));
  Frames(kPanelFrames);
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(_popup->Current()->Reward->Name, "PowerUp_Split3");
  EXPECT_TRUE(UIShopPopupQueue::Empty());
}

TEST_F(UIShopPopupTest, APurchaseWhoseSaveFailsShowsNoPopupAndKeepsTheBalance) {
  Data().set_diamonds(60);
  ASSERT_TRUE(Save().Save());
  OpenShop(ShopTabs::SKINS);
  _store.FailWrites("database or disk is full");
  GameObject& buy = RowPart("SkinsTab", "Ball_Ruby", "BuyDiamonds");
  Click(buy);
  Frames(kPanelFrames);
  EXPECT_FALSE(PopupShown());
  EXPECT_FALSE(StateActive(UIStates::ShopPopup));
  EXPECT_TRUE(UIShopPopupQueue::Empty());
  EXPECT_EQ(Data().diamonds(), 60);
  // Still for sale: the player may try again once the disk has room.
  EXPECT_TRUE(Shown(buy));
  EXPECT_TRUE(Pressable(buy));

  _store.FailWrites(std::nullopt);
  Click(buy);
  Frames(kPanelFrames);
  EXPECT_TRUE(PopupShown());
  EXPECT_EQ(Stored().diamonds(), 10);
}

}  // namespace
}  // namespace vellomar
