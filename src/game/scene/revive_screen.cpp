/*
 * Assembles the revive screen as one inactive root that holds both the UIPanel, tied to the Revive
 * state, and the UIRevive component. The parts are built first and then handed to UIRevive as
 * pointers, so the root has to stay off until the builder returns.
 */
#include "game/scene/revive_screen.h"

#include "game/scene/match_screens_style.h"
#include "game/scene/screen_builder.h"
#include "game/screens/ui_auto_slider.h"
#include "game/screens/ui_revive.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "ui_states/ui_panel.h"
#include "ui_states/ui_states.h"

namespace vellomar {

using namespace ScreenBuilder;
using namespace MatchScreensStyle;

namespace {

constexpr float kCountdownSeconds = 5.f;

// A bar that empties from full to nothing in kCountdownSeconds; the player cannot drag it.
UIAutoSlider& Countdown(Transform& parent) {
  GameObject& object = Element("ReviveCountdown", parent, {0.f, 40.f}, {640.f, 44.f});
  Picture(object, "square", kInk).SetRaycastTarget(false);
  // An inset of 6 on each side leaves a fill of 628 by 32 inside the bar of 640 by 44, so a dark
  // rim stays visible.
  GameObject& fill = Stretch("Fill", object.transform(), 6.f);
  Picture(fill, "square", kOrange).SetRaycastTarget(false);
  Slider& slider = object.AddComponent<Slider>();
  slider.SetInteractable(false);
  slider.SetFillRect(&RectOf(fill));
  // The bar starts full, equal to initialFillRate below, so it already looks right before the
  // countdown moves it.
  slider.SetValueWithoutNotify(1.f);
  UIAutoSlider& countdown = object.AddComponent<UIAutoSlider>();
  countdown.initialFillRate = 1.f;
  countdown.finalFillRate = 0.f;
  countdown.totalTransitionTimeFillRate = kCountdownSeconds;
  return countdown;
}

}  // namespace

UIRevive& BuildReviveScreen(Transform& parent) {
  GameObject& root = Stretch("Revive", parent);
  // Off before any component is added: UIRevive gets its three pointers only at the end.
  root.SetActive(false);
  UIPanel& panel = root.AddComponent<UIPanel>();
  panel.ActiveStates = {UIStates::Revive};
  Backdrop(root.transform());
  Transform& card = Card(root.transform(), {0.f, 0.f}, {860.f, 1000.f});

  GameObject& title = Element("Title", card, {0.f, 380.f}, {800.f, 140.f});
  LocalizedLabel("Text", title.transform(), "Revive.Title", kTitleSize, kGold);
  GameObject& hint = Element("Hint", card, {0.f, 200.f}, {780.f, 160.f});
  LocalizedLabel("Text", hint.transform(), "Revive.Hint", 52, Color::White());

  UIAutoSlider& countdown = Countdown(card);
  Button& revive =
      CaptionButton("ReviveButton", card, {0.f, -140.f}, {620.f, 170.f}, kGreen, "Revive.Revive");
  Button& skip = CaptionButton("SkipButton", card, {0.f, -360.f}, {420.f, 130.f}, kDim, "Revive.Skip");

  // The panel can name its first selection only once the button exists, which is why this is not
  // set beside ActiveStates.
  panel.FirstSelected = &revive;
  UIRevive& screen = root.AddComponent<UIRevive>();
  screen.reviveButton = &revive;
  screen.skipButton = &skip;
  screen.reviveSlider = &countdown;
  return screen;
}

}  // namespace vellomar
