/*
 * Builds the whole object tree of the end screen from the shared screen helpers, then adds UIEnd
 * to its root and hands it pointers to the finished parts. UIEnd comes last because its fields
 * refer to texts, buttons and star images that must exist first. The UIPanel on the same root ties
 * the screen to the state End, so the root is left inactive here. The returned reference is to a
 * component held by the scene tree, not by the caller.
 */
#include "game/scene/end_screen.h"

#include <string>

#include "game/scene/match_screens_style.h"
#include "game/scene/screen_builder.h"
#include "game/screens/ui_end.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui_states/ui_panel.h"
#include "ui_states/ui_states.h"

namespace vellomar {

using namespace ScreenBuilder;
using namespace MatchScreensStyle;

namespace {

constexpr float kNextButtonDelay = 1.5f;

// A star's place: a dim disc, the lit disc (the star's image) over it, and the star's shape.
Image& Star(Transform& parent, int index) {
  // Indexes 0, 1 and 2 give x = -220, 0 and 220, with the middle star raised by 40. Stars 180 wide
  // set 220 apart leave 40 between neighbours.
  const float x = (static_cast<float>(index) - 1.f) * 220.f;
  const float y = index == 1 ? 40.f : 0.f;
  GameObject& slot = Element("Star" + std::to_string(index), parent, {x, y}, {180.f, 180.f});
  // The dim disc belongs to the slot itself and the lit one to a child, so turning the returned
  // image off still leaves the dim disc and the shape in place. Neither disc is a raycast target,
  // since they are decoration only.
  Picture(slot, "ball", kDim).SetRaycastTarget(false);
  GameObject& lit = Stretch("Lit", slot.transform());
  Image& image = Picture(lit, "ball", kGold);
  image.SetRaycastTarget(false);
  Label("Shape", slot.transform(), "\xE2\x98\x85", 120, Color::White());  // a star
  return image;
}

}  // namespace

UIEnd& BuildEndScreen(Transform& parent) {
  GameObject& root = Stretch("End", parent);
  root.SetActive(false);
  UIPanel& panel = root.AddComponent<UIPanel>();
  panel.ActiveStates = {UIStates::End};
  Backdrop(root.transform());
  Transform& card = Card(root.transform(), {0.f, 0.f}, {900.f, 1240.f});

  GameObject& headline = Element("Headline", card, {0.f, 500.f}, {860.f, 140.f});
  // Both headline texts fill the same box and would overlap if shown together, so each has an
  // object of its own that can be switched separately.
  GameObject& win = Stretch("WinText", headline.transform());
  LocalizedLabel("Text", win.transform(), "End.Win", kTitleSize, kGold);
  GameObject& tryAgain = Stretch("TryAgainText", headline.transform());
  LocalizedLabel("Text", tryAgain.transform(), "End.TryAgain", kTitleSize, kRed);

  GameObject& stars = Element("Stars", card, {0.f, 270.f}, {700.f, 260.f});
  std::vector<Image*> starImages;
  for (int i = 0; i < 3; ++i) starImages.push_back(&Star(stars.transform(), i));

  GameObject& reward = Element("Reward", card, {0.f, 60.f}, {600.f, 140.f});
  GameObject& icon = Element("Icon", reward.transform(), {-150.f, 0.f}, {120.f, 120.f});
  Picture(icon, "icon_diamonds_small", Color::White()).SetRaycastTarget(false);
  GameObject& counter = Element("Counter", reward.transform(), {90.f, 0.f}, {320.f, 140.f});
  // The left alignment keeps the "x" in place while the number grows to the right.
  Text& diamonds =
      Label("BigDiamondCounter", counter.transform(), "x 0", 96, Color::White(), TextAnchor::MiddleLeft);

  Button& doubled =
      CaptionButton("ClaimDoubleDiamonds", card, {0.f, -150.f}, {660.f, 170.f}, kGreen, "End.Double");
  Button& next = CaptionButton("PlayNextButton", card, {0.f, -360.f}, {520.f, 150.f}, kBlue, "End.Next");
  Button& replay = CaptionButton("ReplayButton", card, {0.f, -530.f}, {420.f, 120.f}, kDim, "End.Replay");

  // On a win the offer to double; the next level comes up a moment later.
  panel.FirstSelected = &doubled;
  UIEnd& end = root.AddComponent<UIEnd>();
  end.BigDiamondCounter = &diamonds;
  end.WinText = &win;
  end.TryAgainText = &tryAgain;
  end.ReplayButton = &replay;
  end.PlayNextButton = &next;
  end.ClaimDoubleDiamonds = &doubled;
  // The next button's whole object is given here, not just its Button, so its picture and caption
  // wait out the 1.5 delay along with it.
  end.InsterstitialShow = &next.gameObject();
  end.TimeUntilShowInsterstitial = kNextButtonDelay;
  end.StarImgs = starImages;
  return end;
}

}  // namespace vellomar
