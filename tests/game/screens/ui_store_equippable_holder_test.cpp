/*
 * Follows skin rows in the shop from offer to owned to equipped, along the two ways to get one:
 * paying diamonds and watching an advertisement. Each step compares the whole row at once through
 * RowView, then checks the save, the popup or the equipped reward that should agree with it.
 * Purchases are checked in the store before any frame runs, while the popup needs kPanelFrames to
 * come up.
 */
#include "game/screens/ui_store_equippable_holder.h"

#include "game/config/reward.h"
#include "shop_screen_fixture.h"

namespace vellomar {
namespace {

using UIStoreEquippableHolderTest = ShopScreenTest;

// What one skin row shows: price button, advertisement button, equip button, equipped mark.
struct RowView {
  bool diamondBuy;
  bool adBuy;
  bool equip;
  bool equipped;
  // Comparing all four flags makes a control that should have gone fail the test, as well as one
  // that is missing.
  bool operator==(const RowView&) const = default;
};

// Lets the test library print a readable row when a comparison fails; it is found through the
// namespace of RowView, so keep the two together.
std::ostream& operator<<(std::ostream& out, const RowView& view) {
  return out << "{buy " << view.diamondBuy << ", ad " << view.adBuy << ", equip " << view.equip
             << ", equipped " << view.equipped << "}";
}

class SkinRows : public UIStoreEquippableHolderTest {
 protected:
  RowView View(const std::string& tab, const std::string& item) {
    // The values fill RowView by position and are all bool, so a swapped pair would still compile.
    return {Shown(RowPart(tab, item, "BuyDiamonds")), Shown(RowPart(tab, item, "BuyAd")),
            Shown(RowPart(tab, item, "NotEquipped")), Shown(RowPart(tab, item, "Equipped"))};
  }
};

TEST_F(SkinRows, BuyingShowsThePopupAndThenTheEquipControlAndEquippingMovesTheMark) {
  // 40 diamonds are 10 short of the ruby ball's 50. Adding 10 reaches the price exactly, which
  // must be enough, while the gold ball at 200 stays out of reach.
  Data().set_diamonds(40);
  OpenShop(ShopTabs::SKINS);
  EXPECT_EQ(View("SkinsTab", "Ball_Classic"), (RowView{false, false, false, true}));
  EXPECT_EQ(View("SkinsTab", "Ball_Ruby"), (RowView{true, false, false, false}));
  EXPECT_EQ(RowLabel("SkinsTab", "Ball_Ruby", "BuyDiamonds/Cost"), "x50");
  EXPECT_EQ(RowLabel("SkinsTab", "Ball_Gold", "BuyDiamonds/Cost"), "x200");

  // Too dear until diamonds come in from anywhere; then at once.
  GameObject& buy = RowPart("SkinsTab", "Ball_Ruby", "BuyDiamonds");
  EXPECT_FALSE(Pressable(buy));
  EXPECT_TRUE(Tap(buy).has_value());
  Save().UpdateDiamondCount(10);
  EXPECT_TRUE(Pressable(buy));
  EXPECT_FALSE(Pressable(RowPart("SkinsTab", "Ball_Gold", "BuyDiamonds")));

  Click(buy);
  const Reward& ruby = *RowPart("SkinsTab", "Ball_Ruby", "BuyDiamonds")
                            .GetComponentInParent<UIStoreEquippableHolder>()
                            ->Reward;
  EXPECT_EQ(Data().diamonds(), 0);
  EXPECT_TRUE(Owns(Stored(), ruby.ID()));
  EXPECT_EQ(Stored().diamonds(), 0);
  // Owned, not equipped: the equip control and no price. A bought skin is not equipped by itself.
  EXPECT_EQ(View("SkinsTab", "Ball_Ruby"), (RowView{false, false, true, false}));
  EXPECT_EQ(View("SkinsTab", "Ball_Classic"), (RowView{false, false, false, true}));

  Frames(kPanelFrames);
  ASSERT_TRUE(PopupShown());
  // Compares addresses: the popup must hold the very Reward object of the row, not an equal one.
  EXPECT_EQ(_popup->Current()->Reward, &ruby);
  EXPECT_EQ(PopupQuantity(), "(hidden)");
  Click(Find("ShopPopup/Window/CloseButton"));
  Frames(kPanelFrames);
  EXPECT_FALSE(PopupShown());

  // Equipping changes two rows, so both are checked: the ruby ball gains the mark and the classic
  // one gets its equip control back.
  Click(RowPart("SkinsTab", "Ball_Ruby", "NotEquipped/Equip"));
  EXPECT_EQ(View("SkinsTab", "Ball_Ruby"), (RowView{false, false, false, true}));
  EXPECT_EQ(View("SkinsTab", "Ball_Classic"), (RowView{false, false, true, false}));
  EXPECT_EQ(Stored().equippedballskin(), ruby.ID());
  EXPECT_EQ(ServiceProvider::GetService<GameStoreService>()->GetCurrentBallEquipped(), &ruby);
  // The paddle page keeps its own mark.
  Click(Find("Shop/Tabs/RacketButton"));
  EXPECT_EQ(View("RacketTab", "Paddle_Classic"), (RowView{false, false, false, true}));
}

TEST_F(SkinRows, AnAdvertisementSkinIsBoughtOnlyWhenTheAdvertisementIsWatched) {
  OpenShop(ShopTabs::RACKET);
  GameObject& watch = RowPart("RacketTab", "Paddle_Neon", "BuyAd");
  EXPECT_EQ(View("RacketTab", "Paddle_Neon"), (RowView{false, true, false, false}));
  // Nothing loaded yet: the button waits, and comes on when an advertisement loads.
  EXPECT_FALSE(Pressable(watch));
  AdReady();
  EXPECT_TRUE(Pressable(watch));
  const Reward& neon = *watch.GetComponentInParent<UIStoreEquippableHolder>()->Reward;

  // Closed early: no answer, nothing bought, no popup; the advertisement is still there.
  Click(watch);
  ASSERT_EQ(_ads->ShowRequests.size(), 1u);
  // Hidden is reported without watched, which is how the scripted SDK plays an early close.
  _ads->ReportHidden(AdService::Rewarded());
  Frames(kPanelFrames);
  EXPECT_FALSE(Owns(Data(), neon.ID()));
  EXPECT_FALSE(PopupShown());
  EXPECT_TRUE(UIShopPopupQueue::Empty());
  EXPECT_TRUE(Pressable(watch));

  Click(watch);
  // The report itself completes the purchase: ownership is in the store before another frame runs,
  // and the diamonds stay at 0.
  _ads->ReportWatched(AdService::Rewarded());
  EXPECT_TRUE(Owns(Stored(), neon.ID()));
  EXPECT_EQ(Stored().diamonds(), 0);
  EXPECT_EQ(View("RacketTab", "Paddle_Neon"), (RowView{false, false, true, false}));
  Frames(kPanelFrames);
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(_popup->Current()->Reward, &neon);
}

}  // namespace
}  // namespace vellomar
