/*
 * Builds the level selection screen and wires it to a UILevels component. BuildLevelSelectScreen
 * lays a header, a hint line and a grid under an inactive root, measuring their places from the
 * top edge. LevelTemplate makes one complete level button inside the grid, and the template and
 * the grid are handed to UILevels::LevelButtons as the model and the parent for the real buttons.
 * Images get a fallback colour first and are dressed with atlas sprites afterwards, so the screen
 * still reads without the artwork.
 */
#include "game/scene/level_select_screen.h"

#include <string>

#include "game/scene/layout_kit.h"
#include "game/screens/ui_levels.h"
#include "platform/scene/game_object.h"
#include "platform/ui/back_key_button.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui_states/ui_panel.h"
#include "ui_states/ui_state_button_listeners.h"
#include "ui_states/ui_states.h"

namespace vellomar {

using namespace Layout;

namespace {

constexpr Color kBackdrop{0.06f, 0.08f, 0.2f, 1.f};
constexpr Color kBlue{0.24f, 0.46f, 0.92f, 1.f};
constexpr Color kSlate{0.3f, 0.34f, 0.5f, 1.f};
constexpr Color kLocked{0.1f, 0.12f, 0.26f, 0.94f};
// Five columns with spacing 22 take 5 * 176 + 4 * 22 = 968 of the grid's 1000 width; five rows
// with spacing 40 take 1040 of its 1200 height. Check both sums when changing the size.
constexpr Vec2 kLevelSize{176.f, 176.f};

// The order of creation is the order of layers: face, medal, number, stars, lock. A part added
// after the lock would show through on a closed level.
UILevelButton& LevelTemplate(Transform& parent) {
  Button& button = MakeButton(parent, "LevelTemplate", {0.f, 0.f}, kLevelSize, kBlue);
  Dress(*button.gameObject().GetComponent<Image>(), "level_button_open", false);
  auto& level = button.gameObject().AddComponent<UILevelButton>();
  level.BtnSelectLevel = &button;
  // The golden rim of a level won, over the open face.
  Image& medal = Fill(button.transform(), "Medal").AddComponent<Image>();
  // Fully transparent as the fallback: without the sprite, Dress leaves this colour alone, and an
  // opaque one would hide the button's face. With the sprite, Dress makes it white and visible.
  medal.SetColor({0.f, 0.f, 0.f, 0.f});
  Dress(medal, "level_button_done", false);
  medal.SetRaycastTarget(false);
  level.MedalObject = &medal.gameObject();
  GameObject& number = Element(button.transform(), "Number", {0.f, 26.f}, {kLevelSize.x, 100.f});
  level.LevelText = &Label(number.transform(), "Label", "1", 72);
  GameObject& stars = Element(button.transform(), "Stars", {0.f, -42.f}, {150.f, 44.f});
  for (int i = 0; i < 3; ++i) {
    // Centres at -44, 0 and 44; with stars 42 wide that leaves gaps of 2 and spans 130 of the 150
    // wide row.
    const Vec2 at{-44.f + 44.f * static_cast<float>(i), 0.f};
    // The empty slot lies under the filled star at the same place, so it shows wherever the star
    // object is switched off.
    Picture(stars.transform(), "Slot" + std::to_string(i + 1), at, {42.f, 42.f}, Palette::kPaper,
            "star_empty");
    // The array counts from 0 and the names from 1: index 0 holds "Star1".
    level.StarObjects[static_cast<std::size_t>(i)] =
        &Picture(stars.transform(), "Star" + std::to_string(i + 1), at, {42.f, 42.f}, Palette::kPaper,
                 "star_filled")
             .gameObject();
  }
  // Over everything of the button, so a closed level reads as closed at a glance.
  Image& lock = Fill(button.transform(), "Lock").AddComponent<Image>();
  lock.SetColor(kLocked);
  Dress(lock, "level_button_locked", false);
  lock.SetRaycastTarget(false);
  Picture(lock.transform(), "Icon", {0.f, 8.f}, {96.f, 96.f}, Palette::kPaper, "icon_lock");
  // The icon is a child of the lock image, so switching this one object hides both.
  level.LockObject = &lock.gameObject();
  return level;
}

}  // namespace

UILevels& BuildLevelSelectScreen(Transform& parent) {
  GameObject& root = Fill(parent, "LevelSelect");
  // Kept off while it is built, so UILevels does not wake before its template and texts are set.
  root.SetActive(false);
  Image& backdrop = root.AddComponent<Image>();
  backdrop.SetColor(kBackdrop);
  Dress(backdrop, "bg_menu", false);
  auto& panel = root.AddComponent<UIPanel>();
  panel.ActiveStates = {UIStates::LevelSelect};
  auto& levels = root.AddComponent<UILevels>();

  constexpr Vec2 kTop{0.5f, 1.f};  // every part hangs from the top edge
  // Across the whole width, however wide the screen.
  GameObject& header = Element(root.transform(), "Header", {}, {0.f, 180.f});
  RectOf(header).SetAnchors({0.f, 1.f}, {1.f, 1.f});
  // The stretched anchors and a width delta of 0 give the parent's full width; half the height of
  // 180 below the top puts the header flush with the edge.
  RectOf(header).SetAnchoredPosition({0.f, -90.f});
  Image& band = header.AddComponent<Image>();
  band.SetColor(Palette::kCard);
  Dress(band, "panel");
  Button& back = MakeButton(header.transform(), "BackButton", {}, {220.f, 112.f}, kSlate);
  Dress(*back.gameObject().GetComponent<Image>(), "button_secondary");
  back.gameObject().AddComponent<BackKeyButton>();
  // The button is 220 wide, so a centre at 140 leaves 30 units to the screen's side.
  Pin(back.gameObject(), {0.f, 0.5f}, {140.f, 0.f});
  LocalizedLabel(back.transform(), "Label", "Levels.Back", 44);
  back.gameObject().AddComponent<UIActiveStateButtonListener>().State = UIStates::Menu;
  GameObject& title = Element(header.transform(), "Title", {30.f, 0.f}, {400.f, 140.f});
  LocalizedLabel(title.transform(), "Label", "Levels.World", 76, Palette::kGold);
  GameObject& number = Element(header.transform(), "WorldNumber", {290.f, 0.f}, {140.f, 140.f});
  levels.WorldText = &Label(number.transform(), "Label", "1", 90, Palette::kGold);

  GameObject& hint = Element(root.transform(), "Hint", {}, {1000.f, 80.f});
  // Spans 210 to 290 below the top, 30 under the header's lower edge at 180.
  Pin(hint, kTop, {0.f, -250.f});
  LocalizedLabel(hint.transform(), "Label", "Levels.Hint", 40);

  GameObject& grid = Element(root.transform(), "Levels", {}, {1000.f, 1200.f});
  // The grid's upper edge is 340 below the top, 50 under the hint; the 600 is half its height, as
  // the position is that of its centre.
  Pin(grid, kTop, {0.f, -340.f - 600.f});
  auto& layout = grid.AddComponent<GridLayoutGroup>();
  layout.SetCellSize(kLevelSize);
  layout.SetSpacing({22.f, 40.f});
  layout.SetChildAlignment(TextAnchor::UpperCenter);
  layout.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  // Has an effect together with the fixed column count above; rows follow from the number of
  // children.
  layout.SetConstraintCount(5);
  // The template sits in the same grid that receives its copies, so while active it takes up a
  // cell itself.
  levels.LevelButtons.Template = &LevelTemplate(grid.transform());
  levels.LevelButtons.Parent = &grid.transform();
  // Keys and controllers start on the way back until the levels exist.
  panel.FirstSelected = &back;
  return levels;
}

}  // namespace vellomar
