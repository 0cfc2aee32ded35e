/*
 * Two popup builders share one card and one kind of rate button. Each makes a panel tied to the
 * caller's UI state, fills it, adds its popup component and hands that component its rate button.
 * The closing buttons do not touch the panel: they name the same state that the panel was built
 * with, so one state value must reach both or a press would leave the popup up.
 */
#include "game/scene/rate_popup_screen.h"

#include <string>

#include "game/scene/layout_kit.h"
#include "game/screens/ui_pre_rate_us_popup.h"
#include "game/screens/ui_rate_us_popup.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui_states/ui_state_button_listeners.h"

namespace vellomar {

using namespace Layout;

namespace {

// A card with a title, a row of five stars and a line of text.
Transform& RatingCard(GameObject& panel, const char* title, const char* body) {
  GameObject& card = Element(panel.transform(), "Card", {0.f, 40.f}, {860.f, 900.f});
  card.AddComponent<Image>().SetColor(Palette::kCard);
  GameObject& heading = Element(card.transform(), "Heading", {0.f, 270.f}, {700.f, 120.f});
  LocalizedLabel(heading.transform(), "Title", title, 58, Palette::kGold);
  GameObject& stars = Element(card.transform(), "Stars", {0.f, 110.f}, {700.f, 130.f});
  // Centres run from -260 to 260 in steps of 130; stars 120 wide leave gaps of 10, and the row
  // takes 640 of the 700 units.
  for (int i = 0; i < 5; ++i) {
    Picture(stars.transform(), "Star" + std::to_string(i), {-260.f + 130.f * i, 0.f}, {120.f, 120.f},
            Palette::kPaper, "star_filled");
  }
  GameObject& text = Element(card.transform(), "Body", {0.f, -40.f}, {780.f, 100.f});
  LocalizedLabel(text.transform(), "Label", body, 38);
  return card.transform();
}

// Only the closing half of a press is wired here; the caller stores the returned button in its
// popup component.
Button& RateButton(Transform& card, const char* name, const char* key, float y, const UIStateAsset& closes) {
  Button& button = MakeButton(card, name, {0.f, y}, {560.f, 140.f}, Palette::kGold);
  LocalizedLabel(button.transform(), "Label", key, 52, Palette::kInk);
  // The store's review takes over: the prompt has done its job.
  button.gameObject().AddComponent<UIDisableStateButtonListener>().State = closes;
  return button;
}

}  // namespace

UIPreRateUsPopup& BuildPreRateUsPopup(Transform& parent, const UIStateAsset& state) {
  GameObject& panel = PopupPanel(parent, "PreRateUsPopup", state);
  // Off before the popup component is added, so that component never sits on an active panel with
  // its button pointer unset.
  panel.SetActive(false);
  Transform& card = RatingCard(panel, "RatePopup.Title", "RatePopup.Body");
  auto& popup = panel.AddComponent<UIPreRateUsPopup>();
  popup.rateButton = &RateButton(card, "rateButton", "RatePopup.Rate", -190.f, state);
  Button& later = MakeButton(card, "BtnLater", {0.f, -350.f}, {420.f, 110.f}, Palette::kCardInset);
  LocalizedLabel(later.transform(), "Label", "RatePopup.Later", 44);
  later.gameObject().AddComponent<UIDisableStateButtonListener>().State = state;
  CloseButton(card, "BtnCloseRatePopup", {370.f, 390.f}, state);
  return popup;
}

UIRateUsPopup& BuildRateUsPopup(Transform& parent, const UIStateAsset& state) {
  GameObject& panel = PopupPanel(parent, "RateUsPopup", state);
  panel.SetActive(false);
  Transform& card = RatingCard(panel, "RateUs.Title", "RateUs.Body");
  auto& popup = panel.AddComponent<UIRateUsPopup>();
  // With no later button beneath it, this one sits 60 units lower than in the prompt.
  popup.BtnRateUs = &RateButton(card, "BtnRateUs", "RateUs.Rate", -250.f, state);
  CloseButton(card, "BtnCloseRateUs", {370.f, 390.f}, state);
  return popup;
}

}  // namespace vellomar
