/*
 * Builds the shop screen and the purchase popup as trees of canvas objects and returns the
 * components that drive them, with their pointers filled in. BuildShopScreen lays out a header, a
 * tab bar and four pages stacked in one area. The pages come from PackPanel or SkinPanel, which
 * let TabPanel make the grid and one inactive template row, then hand that row and its parent to
 * the page's list. Those two find the template by child position, so the order in which TabPanel
 * creates objects matters. BuildShopPopup stands apart and shares just the palette and the
 * ScreenBuilder helpers.
 */
#include "game/scene/shop_screen.h"

#include <string>

#include "game/scene/screen_builder.h"
#include "game/screens/ui_ball_skins_tab.h"
#include "game/screens/ui_diamonds_store.h"
#include "game/screens/ui_grid_fitter.h"
#include "game/screens/ui_power_up_store.h"
#include "game/screens/ui_racket_store.h"
#include "game/screens/ui_return_state_button.h"
#include "game/screens/ui_shop.h"
#include "game/screens/ui_shop_popup.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui_states/ui_panel.h"
#include "ui_states/ui_states.h"

namespace vellomar {
namespace {

using namespace ScreenBuilder;

// The shop's palette: a deep night blue, warm gold for prices, mint for free offers and a
// bright blue for the chosen tab and the equip control.
constexpr Color kBackground{0.07f, 0.08f, 0.18f, 1.f};
constexpr Color kHeader{0.11f, 0.12f, 0.27f, 1.f};
constexpr Color kPage{0.09f, 0.1f, 0.22f, 1.f};
// Shared by the cards, the resting tabs and the popup's window, so a change here shows in all
// three.
constexpr Color kCard{0.17f, 0.19f, 0.36f, 1.f};
constexpr Color kIconWell{0.23f, 0.26f, 0.47f, 1.f};
constexpr Color kGold{0.99f, 0.78f, 0.26f, 1.f};
constexpr Color kMint{0.22f, 0.76f, 0.58f, 1.f};
constexpr Color kBlue{0.33f, 0.52f, 0.96f, 1.f};
constexpr Color kSlate{0.27f, 0.3f, 0.52f, 1.f};
constexpr Color kGreen{0.33f, 0.8f, 0.4f, 1.f};
constexpr Color kInk{0.1f, 0.09f, 0.17f, 1.f};
// Black at 0.72 leaves 28% of what lies behind the popup visible.
constexpr Color kDim{0.f, 0.f, 0.f, 0.72f};

// Puts the rectangle's centre at a fraction of its parent's rectangle.
void AnchorAt(GameObject& object, Vec2 fraction) {
  // With both anchors on one point the size delta is the plain size, so the object moves with its
  // parent but does not stretch with it.
  RectOf(object).SetAnchors(fraction, fraction);
  RectOf(object).SetAnchoredPosition({0.f, 0.f});
}

// A button across the bottom of a card, inset from its sides.
Button& CardButton(const std::string& name, Transform& card, Color face) {
  // The zero position and size are placeholders; the rectangle is set in full below.
  Button& button = FaceButton(name, card, {0.f, 0.f}, {0.f, 0.f}, face);
  RectTransform& rect = RectOf(button.gameObject());
  rect.SetAnchors({0.f, 0.f}, {1.f, 0.f});
  rect.SetPivot({0.5f, 0.f});
  // The anchors span the card's width, so -40 means 20 in from either side: 440 wide on a 480-wide
  // card. The pivot on the lower edge makes the 22 below a true gap under the button. A card's
  // buttons share this spot, so two shown at once lie on top of each other.
  rect.SetSizeDelta({-40.f, 96.f});
  rect.SetAnchoredPosition({0.f, 22.f});
  return button;
}

// The price button: a diamond and "x{cost}".
Button& DiamondButton(Transform& card, Text*& cost) {
  Button& button = CardButton("BuyDiamonds", card, kGold);
  GameObject& icon = Element("Diamond", button.transform(), {0.f, 0.f}, {64.f, 64.f});
  RectOf(icon).SetAnchors({0.22f, 0.5f}, {0.22f, 0.5f});
  Picture(icon, "icon_diamonds_small", Color::White()).SetRaycastTarget(false);
  // The label goes back through `cost`, a reference to the caller's pointer, so the row's TxCost
  // is set by the call itself.
  cost = &Label("Cost", button.transform(), "x0", 48, kInk);
  // On a 440-wide button the diamond ends at about 129 (0.22 × 440 + 32) and the text's box starts
  // at about 141, so they stay apart.
  RectOf(cost->gameObject()).SetAnchors({0.32f, 0.f}, {1.f, 1.f});
  return button;
}

// The item's picture in a lighter well at the top of the card.
Image& CardIcon(Transform& card, float height) {
  GameObject& well = Element("IconWell", card, {0.f, 0.f}, {0.f, 0.f});
  RectOf(well).SetAnchors({0.f, 0.45f}, {1.f, 1.f});
  // The well takes the card's upper 55%, less 14 on every side. On a 470-high card it is 230.5
  // high, which holds the 190-high pack picture.
  RectOf(well).SetSizeDelta({-28.f, -28.f});
  Picture(well, "white", kIconWell).SetRaycastTarget(false);
  GameObject& icon = Element("Icon", well.transform(), {0.f, 0.f}, {height, height});
  Image& image = Picture(icon, "white", Color::White());
  image.SetRaycastTarget(false);
  return image;
}

GameObject& Card(const std::string& name, Transform& content) {
  GameObject& card = Element(name, content, {0.f, 0.f}, {480.f, 360.f});
  Picture(card, "white", kCard);
  return card;
}

// Builds the card of one equippable item with its states on top of each other: the two buy
// buttons, the equip button and the equipped mark. Nothing is hidden here, so a state has to be
// chosen before the row is shown.
UIStoreEquippableHolder& SkinRow(Transform& content) {
  GameObject& card = Card("SkinRow", content);
  auto& row = card.AddComponent<UIStoreEquippableHolder>();
  row.ImgItemIcon = &CardIcon(card.transform(), 150.f);

  row.BtnDiamondBuy = &DiamondButton(card.transform(), row.TxCost);
  row.BtnAdBuy = &CardButton("BuyAd", card.transform(), kMint);
  LocalizedLabel("Label", row.BtnAdBuy->transform(), "Shop.Watch", 44, kInk);

  GameObject& notEquipped = Stretch("NotEquipped", card.transform());
  row.NotEquipped = &notEquipped;
  // A child of NotEquipped, so the button goes away with that object and needs no switch of its
  // own.
  row.BtnEquip = &CardButton("Equip", notEquipped.transform(), kBlue);
  LocalizedLabel("Label", row.BtnEquip->transform(), "Shop.Equip", 44);

  // The mark: a green band where the buttons would be, and a green frame on the card.
  GameObject& equipped = Stretch("Equipped", card.transform());
  row.Equipped = &equipped;
  GameObject& frame = Band("Frame", equipped.transform(), 0.f, 10.f);
  Picture(frame, "white", kGreen).SetRaycastTarget(false);
  GameObject& mark = Band("Mark", equipped.transform(), -22.f, 96.f);
  // The 22, 96 and -40 repeat CardButton's numbers to put the mark exactly over the buttons'
  // place; change them together.
  RectOf(mark).SetSizeDelta({-40.f, 96.f});
  Picture(mark, "white", kGreen).SetRaycastTarget(false);
  LocalizedLabel("Label", mark.transform(), "Shop.Equipped", 44, kInk);
  return row;
}

// Builds the card of one pack: picture, amount, and three buttons in the same place (diamonds, a
// watched ad, the daily offer), of which one should show at a time.
UIStorePackHolder& PackRow(Transform& content) {
  GameObject& card = Card("PackRow", content);
  auto& row = card.AddComponent<UIStorePackHolder>();
  // Packs come three rows a page at most, so their pictures have more room than skins.
  row.ImgItemIcon = &CardIcon(card.transform(), 190.f);
  GameObject& quantity = Element("Quantity", card.transform(), {0.f, 0.f}, {0.f, 70.f});
  // The anchors give the label the card's full width, centred 37% of the way up. On a 470-high
  // card it covers about 139 to 209, between the buttons, which end at 118, and the icon well,
  // which starts at 225.5.
  RectOf(quantity).SetAnchors({0.f, 0.37f}, {1.f, 0.37f});
  row.TxQuantity = &quantity.AddComponent<Text>();
  row.TxQuantity->SetFontSize(50);
  row.TxQuantity->SetAlignment(TextAnchor::MiddleCenter);
  row.TxQuantity->SetRaycastTarget(false);

  row.BtnDiamondBuy = &DiamondButton(card.transform(), row.TxCost);
  row.BtnAdDefaultBuy = &CardButton("BuyAd", card.transform(), kMint);
  LocalizedLabel("Label", row.BtnAdDefaultBuy->transform(), "Shop.Watch", 44, kInk);
  // The daily offer: "Free" and today's allowance, "2/2".
  row.BtnAdLimitedBuy = &CardButton("BuyAdLimited", card.transform(), kMint);
  Text& free = LocalizedLabel("Label", row.BtnAdLimitedBuy->transform(), "Shop.Free", 44, kInk);
  RectOf(free.gameObject()).SetAnchors({0.f, 0.f}, {0.62f, 1.f});
  row.TxLimited = &Label("Limited", row.BtnAdLimitedBuy->transform(), "0/0", 40, kInk);
  // The word has the left 62% of the button and the allowance 58% to 95%; the boxes overlap
  // slightly, but both texts are centred in their own box.
  RectOf(row.TxLimited->gameObject()).SetAnchors({0.58f, 0.f}, {0.95f, 1.f});
  return row;
}

// A tab panel: an opaque page (it covers the tabs behind it, clicks included) with a grid of
// rows made from an inactive template row.
template <class Page, class Row>
Page& TabPanel(const std::string& name, Transform& pages, Row& (*makeRow)(Transform&), int phoneColumns,
               int tabletColumns) {
  GameObject& panel = Stretch(name, pages);
  Picture(panel, "white", kPage);
  GameObject& content = Stretch("Content", panel.transform(), 24.f);
  auto& fitter = content.AddComponent<UIGridFitter>();
  fitter.PhoneColumns = phoneColumns;
  fitter.TabletColumns = tabletColumns;
  fitter.MaxCellHeight = 470.f;
  auto& grid = content.AddComponent<GridLayoutGroup>();
  grid.SetSpacing({24.f, 24.f});
  grid.SetChildAlignment(TextAnchor::UpperCenter);
  // The template has to be the first child of the content, and the content the first child of the
  // panel: PackPanel and SkinPanel reach both with GetChild(0). Anything added ahead of them would
  // break that lookup.
  Row& templateRow = makeRow(content.transform());
  // Inactive, so the template is a pattern for rows and not an item on the page.
  templateRow.gameObject().SetActive(false);
  Page& page = panel.AddComponent<Page>();
  return page;
}

// Makes a page of packs. The pages name their lists differently, so the caller passes the list as
// a pointer to member, and the parent and template are set through it.
template <class Page>
Page& PackPanel(const std::string& name, Transform& pages, UIStorePackHolderList Page::*pool,
                int tabletColumns) {
  Page& page = TabPanel<Page, UIStorePackHolder>(name, pages, &PackRow, 2, tabletColumns);
  Transform& content = *page.transform().GetChild(0);
  (page.*pool).Parent = &content;
  (page.*pool).Template = content.GetChild(0)->gameObject().template GetComponent<UIStorePackHolder>();
  return page;
}

// The same wiring for pages of skins, whose list has one name in every page used here, so no
// pointer to member is needed.
template <class Page>
Page& SkinPanel(const std::string& name, Transform& pages) {
  Page& page = TabPanel<Page, UIStoreEquippableHolder>(name, pages, &SkinRow, 2, 3);
  Transform& content = *page.transform().GetChild(0);
  page.UIStoreEquippableList.Parent = &content;
  page.UIStoreEquippableList.Template =
      content.GetChild(0)->gameObject().template GetComponent<UIStoreEquippableHolder>();
  return page;
}

Button& TabButton(const std::string& name, Transform& bar, int index, const std::string& key) {
  Button& button = FaceButton(name, bar, {0.f, 0.f}, {238.f, 116.f}, kCard);
  // Centres the tab in its quarter of the bar: index 0 lands at 0.125 and index 3 at 0.875. On a
  // 1080-wide bar a quarter is 270, so 238-wide tabs are 32 apart. A fifth tab would need the 4
  // changed too.
  AnchorAt(button.gameObject(), {(static_cast<float>(index) + 0.5f) / 4.f, 0.5f});
  LocalizedLabel("Label", button.transform(), key, 40);
  return button;
}

}  // namespace

// Builds the whole shop under `parent` and leaves it inactive. The root is switched off first, so
// nothing shows while UIShop's pointers are still being set.
UIShop& BuildShopScreen(Transform& parent) {
  GameObject& root = Stretch("Shop", parent);
  root.SetActive(false);
  // The menus' dusk where the atlas has it; the plain colour in a scene without art.
  Image& background = Picture(root, "bg_menu", kBackground);
  // A sprite is multiplied by its image's colour, so the dark fallback would blacken the picture;
  // white shows it as drawn.
  if (background.sprite().valid()) background.SetColor(Color::White());
  auto& panel = root.AddComponent<UIPanel>();
  panel.ActiveStates = {UIStates::Shop};

  GameObject& header = Band("Header", root.transform(), 0.f, 180.f);
  Picture(header, "white", kHeader);
  LocalizedLabel("Title", header.transform(), "Shop.Title", 76, kGold);
  Button& back = FaceButton("BackButton", header.transform(), {0.f, 0.f}, {210.f, 108.f}, kSlate);
  AnchorAt(back.gameObject(), {0.f, 0.5f});
  // Measured from the header's left edge: half of the 210 width is 105, which leaves a margin of
  // 30.
  RectOf(back.gameObject()).SetAnchoredPosition({135.f, 0.f});
  // To the menu, or back to the match that opened the shop.
  back.gameObject().AddComponent<UIReturnStateButton>().State = UIStates::Menu;
  LocalizedLabel("Label", back.transform(), "Shop.Back", 44);
  // Where the scene puts the diamond counter, at the header's right.
  GameObject& counter = Element("CounterSlot", header.transform(), {-170.f, 0.f}, {300.f, 108.f});
  // Anchored to the right edge, the slot's centre is 170 in and its half width 150, so it ends 20
  // from the edge.
  RectOf(counter).SetAnchors({1.f, 0.5f}, {1.f, 0.5f});

  // The header is 180 high, so the bar starts 10 below it and ends 326 from the top.
  GameObject& bar = Band("Tabs", root.transform(), 190.f, 136.f);
  auto& shop = root.AddComponent<UIShop>();
  // The indices follow the order of ShopTabs, 0 for diamonds to 3 for power-ups.
  shop.DiamondsButton = &TabButton("DiamondsButton", bar.transform(), 0, "Shop.Tab.Diamonds");
  shop.SkinsButton = &TabButton("SkinsButton", bar.transform(), 1, "Shop.Tab.Balls");
  shop.RacketButton = &TabButton("RacketButton", bar.transform(), 2, "Shop.Tab.Paddles");
  shop.PowerUpButton = &TabButton("PowerUpButton", bar.transform(), 3, "Shop.Tab.PowerUps");
  shop.ActiveTabColor = kBlue;
  shop.IdleTabColor = kCard;
  // Keys and controllers start on the tab bar.
  panel.FirstSelected = shop.DiamondsButton;

  GameObject& pages = Stretch("Pages", root.transform());
  RectOf(pages).SetSizeDelta({-32.f, -362.f});
  // Shrinking by 362 takes 181 from top and bottom, and moving down 165 turns that into 346 above
  // and 16 below. The pages so start 20 under the tab bar; a change to the header's or bar's
  // height has to be carried into both numbers.
  RectOf(pages).SetAnchoredPosition({0.f, -165.f});
  Transform& area = pages.transform();
  // The four pages fill the same area and are left active here, so the last one created covers the
  // others until a tab is chosen.
  shop.DiamondTab =
      &PackPanel<UIDiamondsStore>("DiamondTab", area, &UIDiamondsStore::DiamondPackList, 3).transform();
  shop.SkinsTab = &SkinPanel<UIBallSkinsTab>("SkinsTab", area).transform();
  shop.RacketTab = &SkinPanel<UIRacketStore>("RacketTab", area).transform();
  shop.PowerUpTab =
      &PackPanel<UIPowerUpStore>("PowerUpTab", area, &UIPowerUpStore::PowerUpPackList, 3).transform();
  return shop;
}

// Builds the popup inactive, with its parts placed from the window's centre. The window reaches
// 490 up and down: the banner ends at 320, the reward's well spans 290 to -150, the amount -175 to
// -275 and the close button -325 to -455.
UIShopPopup& BuildShopPopup(Transform& parent) {
  GameObject& root = Stretch("ShopPopup", parent);
  root.SetActive(false);
  // The dimmed backdrop takes every press, so nothing behind the popup reacts.
  Picture(root, "white", kDim);
  auto& panel = root.AddComponent<UIPanel>();
  panel.ActiveStates = {UIStates::ShopPopup};
  auto& popup = root.AddComponent<UIShopPopup>();

  GameObject& window = Element("Window", root.transform(), {0.f, 40.f}, {820.f, 980.f});
  Picture(window, "white", kCard);
  GameObject& banner = Band("Banner", window.transform(), 0.f, 170.f);
  Picture(banner, "white", kHeader);
  LocalizedLabel("Title", banner.transform(), "Shop.Popup.Title", 64, kGold);

  GameObject& well = Element("RewardWell", window.transform(), {0.f, 70.f}, {440.f, 440.f});
  Picture(well, "white", kIconWell).SetRaycastTarget(false);
  GameObject& reward = Element("Reward", well.transform(), {0.f, 0.f}, {320.f, 320.f});
  popup.ImgReward = &Picture(reward, "white", Color::White());
  popup.ImgReward->SetRaycastTarget(false);

  GameObject& quantity = Element("Quantity", window.transform(), {0.f, -225.f}, {700.f, 100.f});
  // The text component is added straight to the element, so its size, alignment and raycast
  // setting are given by hand.
  popup.TxQuantity = &quantity.AddComponent<Text>();
  popup.TxQuantity->SetFontSize(80);
  popup.TxQuantity->SetAlignment(TextAnchor::MiddleCenter);
  popup.TxQuantity->SetRaycastTarget(false);

  popup.BtnClose = &FaceButton("CloseButton", window.transform(), {0.f, -390.f}, {480.f, 130.f}, kGold);
  LocalizedLabel("Label", popup.BtnClose->transform(), "Shop.Popup.Close", 56, kInk);
  // The popup's one button takes the focus, so keys and controllers can close it.
  panel.FirstSelected = popup.BtnClose;
  return popup;
}

}  // namespace vellomar
