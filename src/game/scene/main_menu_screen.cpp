/*
 * Lays out the main menu: a top bar, the title and Play, a grid of world buttons, an optional gift
 * and a bottom row. BuildMainMenuScreen creates the inactive root and places the parts with Pin
 * from the top or bottom edge, while WorldButton, ProgressBar and Tile make the repeated pieces.
 * Some buttons are handed to UIMainMenu through its pointers, others carry a listener that
 * switches a UI state on, and the daily rewards button has both. Null pointers in the options
 * leave out their button.
 */
#include "game/scene/main_menu_screen.h"

#include <string>

#include "game/scene/ad_gift_button_screen.h"
#include "game/scene/layout_kit.h"
#include "game/scene/reward_counters.h"
#include "game/screens/ui_ad_gift_button.h"
#include "game/screens/ui_main_menu.h"
#include "game/screens/ui_world_level.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui_states/ui_panel.h"
#include "ui_states/ui_state_button_listeners.h"
#include "ui_states/ui_states.h"

namespace vellomar {

using namespace Layout;

namespace {

constexpr Color kBackdrop{0.06f, 0.08f, 0.2f, 1.f};
constexpr Color kTrack{0.05f, 0.06f, 0.16f, 1.f};
constexpr Color kBlue{0.24f, 0.46f, 0.92f, 1.f};
constexpr Color kSlate{0.3f, 0.34f, 0.5f, 1.f};
// Two columns with a gap of 40 take 2 * 470 + 40 = 980 of the grid's 1000 width.
constexpr Vec2 kWorldSize{470.f, 230.f};
// Four tiles with gaps of 20 take 4 * 236 + 3 * 20 = 1004 of the row's 1040 width.
constexpr Vec2 kTileSize{236.f, 250.f};
// Where the screen's parts sit: from the top edge for the title and Play, from the bottom edge
// for the buttons below, so a tablet's shorter canvas leaves less room between them only.
constexpr Vec2 kTop{0.5f, 1.f};
constexpr Vec2 kBottom{0.5f, 0.f};

// A progress bar that shows a value and takes no presses (the button under it does).
Slider& ProgressBar(Transform& parent, Vec2 position, Vec2 size) {
  GameObject& bar = Element(parent, "WorldProgression", position, size);
  Image& track = bar.AddComponent<Image>();
  track.SetColor(kTrack);
  Dress(track, "bar_back");
  track.SetRaycastTarget(false);
  // A child of the track, so it is drawn over it; the slider sizes this rectangle to show its
  // value.
  GameObject& fill = Fill(bar.transform(), "Fill");
  Image& filled = fill.AddComponent<Image>();
  filled.SetColor(Palette::kGold);
  Dress(filled, "bar_fill");
  filled.SetRaycastTarget(false);
  Slider& slider = bar.AddComponent<Slider>();
  slider.SetFillRect(&RectOf(fill));
  // Together with the raycast targets switched off above, this leaves presses to the world button.
  slider.SetInteractable(false);
  return slider;
}

UIWorldLevel& WorldButton(Transform& parent, int world) {
  // Worlds count from 0 in code and from 1 on screen: world 0 becomes "World1" and shows "1".
  const std::string name = "World" + std::to_string(world + 1);
  Button& button = MakeButton(parent, name, {0.f, 0.f}, kWorldSize, kBlue);
  Dress(*button.gameObject().GetComponent<Image>(), "button_secondary");
  GameObject& heading = Element(button.transform(), "Heading", {-60.f, 55.f}, {300.f, 80.f});
  LocalizedLabel(heading.transform(), "Label", "Menu.World", 46);
  GameObject& number = Element(button.transform(), "Number", {150.f, 50.f}, {120.f, 110.f});
  Label(number.transform(), "Label", std::to_string(world + 1), 90, Palette::kGold);
  auto& level = button.gameObject().AddComponent<UIWorldLevel>();
  // Stays zero-based, unlike the name and the label.
  level.WorldNumber = world;
  level.BtnWorld = &button;
  // The bar spans -200 to 100 and the percentage beside it 105 to 225, inside the button's half
  // width of 235.
  level.WorldProgression = &ProgressBar(button.transform(), {-50.f, -50.f}, {300.f, 44.f});
  GameObject& percent = Element(button.transform(), "Progress", {165.f, -50.f}, {120.f, 60.f});
  level.ProgressText = &Label(percent.transform(), "Label", "0%", 40);
  return level;
}

// A square button of the bottom row: a picture over its caption.
Button& Tile(Transform& parent, const std::string& name, float x, std::string_view sprite,
             const std::string& key) {
  Button& button = MakeButton(parent, name, {x, 0.f}, kTileSize, Palette::kCardInset);
  Dress(*button.gameObject().GetComponent<Image>(), "panel_item");
  Picture(button.transform(), "Icon", {0.f, 30.f}, {130.f, 130.f}, Palette::kPaper, sprite);
  // The caption spans -115 to -55 and the icon above it starts at -35, so the two stay 20 apart.
  GameObject& caption = Element(button.transform(), "Caption", {0.f, -85.f}, {kTileSize.x, 60.f});
  LocalizedLabel(caption.transform(), "Label", key, 36);
  return button;
}

}  // namespace

UIMainMenu& BuildMainMenuScreen(Transform& parent, const MainMenuOptions& options) {
  GameObject& root = Fill(parent, "Menu");
  // Off until the whole menu is wired, so UIMainMenu does not wake with empty button pointers.
  root.SetActive(false);
  Image& backdrop = root.AddComponent<Image>();
  backdrop.SetColor(kBackdrop);
  Dress(backdrop, "bg_menu", false);
  auto& panel = root.AddComponent<UIPanel>();
  panel.ActiveStates = {UIStates::Menu};
  auto& menu = root.AddComponent<UIMainMenu>();

  // The top bar: settings at the left, the counters at the right.
  GameObject& top = Element(root.transform(), "TopBar", {}, {1040.f, 130.f});
  // Being 130 tall, the bar spans 15 to 145 below the top edge.
  Pin(top, kTop, {0.f, -80.f});
  if (options.settings != nullptr) {
    Button& settings = MakeButton(top.transform(), "SettingsButton", {-440.f, 0.f}, {130.f, 130.f}, kSlate);
    Dress(*settings.gameObject().GetComponent<Image>(), "button_round_dark", false);
    Picture(settings.transform(), "Icon", {0.f, 4.f}, {78.f, 78.f}, Palette::kPaper, "icon_settings");
    settings.gameObject().AddComponent<UIActiveStateButtonListener>().State = *options.settings;
  }
  BuildStarCounter(top.transform(), {20.f, 0.f});
  BuildDiamondCounter(top.transform(), {350.f, 0.f});

  Pin(Picture(root.transform(), "Emblem", {}, {200.f, 200.f}, Palette::kPaper, "logo_emblem").gameObject(),
      kTop, {0.f, -250.f});
  GameObject& title = Element(root.transform(), "Title", {}, {1000.f, 130.f});
  Pin(title, kTop, {0.f, -405.f});
  Label(title.transform(), "Label", "VELLOMAR", 112, Palette::kGold);

  Button& play = MakeButton(root.transform(), "PlayButton", {}, {600.f, 170.f}, Palette::kGreen);
  Dress(*play.gameObject().GetComponent<Image>(), "button_primary");
  // Covers 485 to 655 below the top: 15 under the title's box and 45 above the worlds.
  Pin(play.gameObject(), kTop, {0.f, -570.f});
  LocalizedLabel(play.transform(), "Label", "Menu.Play", 88);
  // No listener is added here, so what a press does is up to UIMainMenu.
  menu.PlayButton = &play;
  panel.FirstSelected = &play;

  // Two rows of worlds fit between Play and the gift on a tablet.
  GameObject& worlds = Element(root.transform(), "Worlds", {}, {1000.f, 2.f * kWorldSize.y + 30.f});
  // The upper edge is 700 below the top; adding one row and half the gap gives the centre, 945,
  // and the lower edge falls at 1190.
  Pin(worlds, kTop, {0.f, -700.f - kWorldSize.y - 15.f});
  auto& grid = worlds.AddComponent<GridLayoutGroup>();
  grid.SetCellSize(kWorldSize);
  grid.SetSpacing({40.f, 30.f});
  grid.SetChildAlignment(TextAnchor::UpperCenter);
  grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid.SetConstraintCount(2);
  // The box holds four worlds. A fifth opens a third row ending at 700 + 3 * 230 + 2 * 30 = 1450,
  // while the gift starts at 1445 on a 1920 high canvas, so more worlds need a new layout.
  for (int world = 0; world < options.worldCount; ++world) WorldButton(worlds.transform(), world);

  if (options.gift != nullptr) {
    AdGiftButtonOptions gift;
    gift.reward = options.gift;
    // Spans 325 to 475 above the bottom edge. With the worlds ending 1190 below the top, the two
    // would meet on a canvas 1665 high.
    Pin(BuildAdGiftButton(root.transform(), "GiftButton", {}, gift, {520.f, 150.f}).gameObject(), kBottom,
        {0.f, 400.f});
  }

  GameObject& row = Element(root.transform(), "BottomRow", {}, {1040.f, kTileSize.y});
  // Covers 40 to 290 above the bottom edge, 35 under the gift.
  Pin(row, kBottom, {0.f, 165.f});
  // One tile plus a gap of 20 is 256, so the multiples of ±0.5 and ±1.5 put the centres at -384,
  // -128, 128 and 384, evenly about the middle.
  const float step = kTileSize.x + 20.f;
  menu.ShopButton = &Tile(row.transform(), "ShopButton", -1.5f * step, "icon_shop", "Menu.Shop");
  menu.SkinsStoreButton =
      &Tile(row.transform(), "SkinsButton", -0.5f * step, "ball_ruby_large", "Menu.Skins");
  Button& daily = Tile(row.transform(), "DailyRewardsButton", 0.5f * step, "icon_calendar", "Menu.Daily");
  daily.gameObject().AddComponent<UIActiveStateButtonListener>().State = UIStates::DailyRewards;
  menu.DailyRewards = &daily;
  // Without a wheel the fourth place stays empty; the other three tiles keep their positions and
  // do not close up.
  if (options.luckyWheel != nullptr) {
    Button& wheel = Tile(row.transform(), "LuckyWheelButton", 1.5f * step, "icon_wheel", "Menu.Wheel");
    wheel.gameObject().AddComponent<UIActiveStateButtonListener>().State = *options.luckyWheel;
  }
  return menu;
}

}  // namespace vellomar
