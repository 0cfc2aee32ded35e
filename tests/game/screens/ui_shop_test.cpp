#include "game/screens/ui_shop.h"

#include "game/screens/ui_diamonds_store.h"
#include "shop_screen_fixture.h"
#include "support/allocation_count.h"

namespace vellomar {
namespace {

using UIShopTest = ShopScreenTest;

// The tab panel drawn on top: the last sibling under the pages.
std::string TopTab(GameObject& pages) {
  Transform& parent = pages.transform();
  return parent.GetChild(parent.childCount() - 1)->gameObject().name();
}

TEST_F(UIShopTest, OpensOnTheTabItsOpenerChose) {
  GameObject& pages = Find("Shop/Pages");
  OpenShop(ShopTabs::SKINS);
  ASSERT_TRUE(_shop->gameObject().activeSelf());
  EXPECT_EQ(_shop->VisibleTab(), ShopTabs::SKINS);
  EXPECT_EQ(TopTab(pages), "SkinsTab");

  // The player goes to the paddles, then back to the menu.
  Click(Find("Shop/Tabs/RacketButton"));
  EXPECT_EQ(TopTab(pages), "RacketTab");
  Click(Find("Shop/Header/BackButton"));
  Frames(kPanelFrames);
  EXPECT_TRUE(StateActive(UIStates::Menu));
  EXPECT_FALSE(_shop->gameObject().activeSelf());

  // The diamond counter opens the diamonds tab, whatever was shown last.
  OpenShop(ShopTabs::DIAMONDS);
  EXPECT_EQ(_shop->VisibleTab(), ShopTabs::DIAMONDS);
  EXPECT_EQ(TopTab(pages), "DiamondTab");
  // Without an opener the shop opens where the last one pointed.
  Click(Find("Shop/Tabs/PowerUpButton"));
  ServiceProvider::GetService<UIStateService>()->SetState(UIStates::Menu, true);
  Frames(kPanelFrames);
  ServiceProvider::GetService<UIStateService>()->SetState(UIStates::Shop, true);
  Frames(kPanelFrames);
  EXPECT_EQ(TopTab(pages), "DiamondTab");
}

TEST_F(UIShopTest, OnlyTheTabOnTopTakesPressesAndKeys) {
  Data().set_diamonds(500);
  AdReady();
  OpenShop(ShopTabs::SKINS);
  GameObject& hiddenBuy = RowPart("SkinsTab", "Ball_Ruby", "BuyDiamonds");
  Click(Find("Shop/Tabs/DiamondsButton"));
  EXPECT_TRUE(Tap(hiddenBuy).has_value());
  EXPECT_EQ(Data().diamonds(), 500);
  // The keys walk the tab bar, the header and the diamonds page, never a covered page.
  EventSystem& events = *_world.scene.GetSystem<EventSystem>();
  int onDiamondsPage = 0;
  for (int step = 0; step < 12; ++step) {
    events.Key(step % 3 == 0 ? NavigationKey::Down : NavigationKey::Tab, false);
    GameObject* selected = events.currentSelectedGameObject();
    ASSERT_NE(selected, nullptr);
    const UIStorePage* page = selected->GetComponentInParent<UIStorePage>(true);
    EXPECT_TRUE(page == nullptr || dynamic_cast<const UIDiamondsStore*>(page) != nullptr) << selected->name();
    if (page != nullptr) ++onDiamondsPage;
  }
  EXPECT_GT(onDiamondsPage, 0);

  Click(Find("Shop/Tabs/SkinsButton"));
  Click(hiddenBuy);
  EXPECT_EQ(Data().diamonds(), 450);
}

TEST_F(UIShopTest, LabelsFollowTheLanguage) {
  Data().set_diamonds(50);
  OpenShop(ShopTabs::RACKET);
  Text& title = *Find("Shop/Header/Title").GetComponent<Text>();
  Text& watch = *RowPart("RacketTab", "Paddle_Neon", "BuyAd/Label").GetComponent<Text>();
  EXPECT_EQ(title.text(), "Shop");
  EXPECT_EQ(watch.text(), "Watch ad");
  auto* localization = ServiceProvider::GetService<LocalizationService>();
  localization->SetLocale(1, false);
  EXPECT_EQ(title.text(), "Loja");
  EXPECT_EQ(watch.text(), "Ver anúncio");
  localization->SetLocale(2, false);
  EXPECT_EQ(title.text(), "Tienda");
  EXPECT_EQ(Find("Shop/Tabs/PowerUpButton/Label").GetComponent<Text>()->text(), "Poderes");

  // A label first shown after the change (the equip button of a skin just bought) is in the
  // new language too.
  Click(Find("Shop/Tabs/SkinsButton"));
  Click(RowPart("SkinsTab", "Ball_Ruby", "BuyDiamonds"));
  EXPECT_EQ(RowLabel("SkinsTab", "Ball_Ruby", "NotEquipped/Equip/Label"), "Equipar");
  Frames(kPanelFrames);
  EXPECT_EQ(Find("ShopPopup/Window/Banner/Title").GetComponent<Text>()->text(), "¡Es tuyo!");
}

TEST_F(UIShopTest, AnOpenShopAllocatesNothingFromFrameToFrame) {
  if (!AllocationCount::kCounting) GTEST_SKIP() << "the sanitizer's allocator is not counted";
  AdReady();
  OpenShop(ShopTabs::SKINS);
  Click(Find("Shop/Tabs/PowerUpButton"));
  Frames(kPanelFrames);
  const int64_t before = AllocationCount::Now();
  Frames(3 * kPanelFrames);
  EXPECT_EQ(AllocationCount::Now() - before, 0);
}

}  // namespace
}  // namespace vellomar
