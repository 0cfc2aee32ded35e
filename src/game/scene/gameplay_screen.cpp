/*
 * Assembles the in-match screen as a tree of objects under `parent` and hands its parts to a
 * UIGameplay component, which it returns. The root carries the panel, the drag input and a clear
 * image, and the two bars sit above them as children. The top bar is built into local references
 * first; UIGameplay is added just before the bottom buttons, because StockButton writes their
 * count labels straight into its fields. The other pointers are filled in at the end, so the root
 * has to stay inactive until the function returns.
 */
#include "game/scene/gameplay_screen.h"

#include <string>

#include "game/match/drag_input.h"
#include "game/scene/match_screens_style.h"
#include "game/scene/screen_builder.h"
#include "game/screens/ui_gameplay.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui_states/ui_panel.h"
#include "ui_states/ui_states.h"

namespace vellomar {

using namespace ScreenBuilder;
using namespace MatchScreensStyle;

namespace {

constexpr float kTopBarHeight = 170.f;
constexpr float kIconButton = 130.f;
// From the screen's side to a corner button's centre.
constexpr float kEdgeInset = 90.f;

// Keeps an element at `inset` from its parent's left (inset > 0) or right (< 0) edge, however
// wide the screen is.
void HoldToSide(GameObject& object, float inset) {
  RectTransform& rect = RectOf(object);
  // The sign of `inset` picks the edge: 90 anchors to the left side and sits 90 units in, -90
  // anchors to the right side and sits 90 units in from there. An inset of exactly 0 falls to the
  // right edge.
  const float side = inset > 0.f ? 0.f : 1.f;
  rect.SetAnchors({side, 0.5f}, {side, 0.5f});
  rect.SetAnchoredPosition({inset, 0.f});
}

// A round stock button in a bottom corner with its count on a badge.
Button& StockButton(const char* name, Transform& parent, float x, const char* icon, Color face,
                    Text*& count) {
  // The zero position is a placeholder, since HoldToSide sets the real one right after.
  Button& button = FaceButton(name, parent, {0.f, 0.f}, {kIconButton, kIconButton}, face);
  HoldToSide(button.gameObject(), x);
  GameObject& picture = Stretch("Icon", button.transform(), 14.f);
  Picture(picture, icon, Color::White()).SetRaycastTarget(false);
  // Down and right of the centre: the badge reaches 44 + 32 = 76 units out, 11 past the button's
  // half width of 65, so it overhangs the corner.
  GameObject& badge = Element("Badge", button.transform(), {44.f, -44.f}, {64.f, 64.f});
  Picture(badge, "ball", kInk).SetRaycastTarget(false);
  // `count` is a reference to the caller's pointer, so this assignment fills the caller's field.
  count = &Label("Count", badge.transform(), "0", 40, Color::White());
  return button;
}

}  // namespace

UIGameplay& BuildGameplayScreen(Transform& parent) {
  GameObject& root = Stretch("Game", parent);
  // Switched off before the components are added, so the screen does not wake with its fields
  // still unset.
  root.SetActive(false);
  root.AddComponent<UIPanel>().ActiveStates = {UIStates::Game};
  // The drag area: the whole screen under the buttons takes the finger.
  Image& area = root.AddComponent<Image>();
  // Invisible, but still a raycast target, unlike the bar's image below, whose target is switched
  // off so that drags over the bar reach this one.
  area.SetColor(Color::Clear());
  root.AddComponent<DragInput>();

  GameObject& topBar = Band("TopBar", root.transform(), 0.f, kTopBarHeight);
  Picture(topBar, "square", kBar).SetRaycastTarget(false);

  Button& pause = FaceButton("Pause", topBar.transform(), {-450.f, 0.f}, {kIconButton, kIconButton}, kBlue);
  Label("Icon", pause.transform(), "II", 64, Color::White());
  Button& unpause =
      FaceButton("Unpause", topBar.transform(), {-450.f, 0.f}, {kIconButton, kIconButton}, kGreen);
  Label("Icon", unpause.transform(), "\xE2\x96\xB6", 64, Color::White());  // a play triangle
  // Both buttons get the same inset and so share one spot; they are meant to be shown in turn.
  // This also replaces the x of -450 they were created with.
  HoldToSide(pause.gameObject(), kEdgeInset);
  HoldToSide(unpause.gameObject(), kEdgeInset);

  GameObject& stage = Element("Stage", topBar.transform(), {-150.f, 0.f}, {300.f, 120.f});
  Text& stageText = Label("StageText", stage.transform(), "", 72, Color::White());

  GameObject& lives = Element("Lives", topBar.transform(), {140.f, 0.f}, {260.f, 90.f});
  std::vector<Image*> lifeImages;
  for (int i = 0; i < 3; ++i) {
    // Centres fall at -85, 0 and 85; at 70 wide the images leave gaps of 15 and span 240 of the
    // 260 available.
    GameObject& life =
        Element("Life" + std::to_string(i), lives.transform(), {-85.f + 85.f * i, 0.f}, {70.f, 70.f});
    Image& image = Picture(life, "ball", kRed);
    image.SetRaycastTarget(false);
    // Pushed from left to right, so index 0 is the leftmost life.
    lifeImages.push_back(&image);
  }

  Button& shop =
      FaceButton("OpenInGameStore", topBar.transform(), {450.f, 0.f}, {kIconButton, kIconButton}, kOrange);
  // Negated to hold the shop to the right edge, mirroring the pause button.
  HoldToSide(shop.gameObject(), -kEdgeInset);
  GameObject& shopIcon = Stretch("Icon", shop.transform(), 16.f);
  Picture(shopIcon, "icon_diamonds_small", Color::White()).SetRaycastTarget(false);

  GameObject& bottomBar = Band("BottomBar", root.transform(), -30.f, kIconButton);
  // Has to exist before the two calls below, which take references to its text fields.
  UIGameplay& gameplay = root.AddComponent<UIGameplay>();
  gameplay.UsePowerUpThrowBalls = &StockButton("UsePowerUpThrowBalls", bottomBar.transform(), kEdgeInset,
                                               "icon_throw", kBlue, gameplay.TxtThrowBallPowerUpQuantity);
  gameplay.UsePowerUpSplitBalls = &StockButton("UsePowerUpSplitBalls", bottomBar.transform(), -kEdgeInset,
                                               "icon_split", kOrange, gameplay.TxtSplitBallPowerUpQuantity);
  // Beside the throw-balls button.
  GameObject& adSlot =
      Element("PowerUpAdSlot", bottomBar.transform(), {0.f, 0.f}, {kIconButton, kIconButton});
  // The centre lands at 90 + 130 + 40 = 260 from the left: the stock button ends at 155 and the
  // slot begins at 195, a gap of 40.
  HoldToSide(adSlot, kEdgeInset + kIconButton + 40.f);

  gameplay.Pause = &pause;
  gameplay.Unpause = &unpause;
  gameplay.OpenInGameStore = &shop;
  gameplay.StageText = &stageText;
  gameplay.LiveImgs = lifeImages;
  return gameplay;
}

}  // namespace vellomar
