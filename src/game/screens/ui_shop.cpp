/*
 * Switches between the four shop tabs. Tab clicks and activations both end in Open, which raises
 * the chosen panel, hides the others and recolours the buttons, so panels and buttons change
 * together. The tab for the next activation is static, shared by every instance, and must be set
 * before the screen is enabled. A click changes only the visible tab, so a later activation goes
 * back to the tab last given to SetNextTab.
 */
#include "game/screens/ui_shop.h"

#include "game/screens/shop_widgets.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace vellomar {

namespace {
// Open walks this list, so a new tab needs an entry here besides its cases in TabPanel and
// TabButton.
constexpr ShopTabs kTabs[] = {ShopTabs::DIAMONDS, ShopTabs::SKINS, ShopTabs::RACKET, ShopTabs::POWERUP};
}  // namespace

void UIShop::Awake() {
  // The tab buttons are bound here, as an editor binds a button to a method of the screen.
  if (DiamondsButton != nullptr) DiamondsButton->onClick.Register<&UIShop::OpenDiamondsTab>(*this);
  if (SkinsButton != nullptr) SkinsButton->onClick.Register<&UIShop::OpenSkinsTab>(*this);
  if (RacketButton != nullptr) RacketButton->onClick.Register<&UIShop::OpenRacketTab>(*this);
  if (PowerUpButton != nullptr) PowerUpButton->onClick.Register<&UIShop::OpenPowerUpTab>(*this);
}

void UIShop::OnEnable() { Open(_openInTab); }

void UIShop::OnDestroy() {
  if (DiamondsButton != nullptr) DiamondsButton->onClick.Unregister<&UIShop::OpenDiamondsTab>(*this);
  if (SkinsButton != nullptr) SkinsButton->onClick.Unregister<&UIShop::OpenSkinsTab>(*this);
  if (RacketButton != nullptr) RacketButton->onClick.Unregister<&UIShop::OpenRacketTab>(*this);
  if (PowerUpButton != nullptr) PowerUpButton->onClick.Unregister<&UIShop::OpenPowerUpTab>(*this);
}

void UIShop::RemapReferences(const CloneContext& context) {
  context.Remap(DiamondTab);
  context.Remap(SkinsTab);
  context.Remap(RacketTab);
  context.Remap(PowerUpTab);
  context.Remap(DiamondsButton);
  context.Remap(SkinsButton);
  context.Remap(RacketButton);
  context.Remap(PowerUpButton);
}

void UIShop::Open(ShopTabs tab) {
  _visibleTab = tab;
  if (Transform* panel = TabPanel(tab)) {
    // This only orders the panels; one hidden by an earlier switch must still be made active.
    panel->SetAsLastSibling();
    SetShown(&panel->gameObject(), true);
  }
  for (const ShopTabs each : kTabs) {
    // The pages behind are put away too: arrow keys and controllers move the selection over
    // what is active, and must not wander onto the rows of a covered page.
    Transform* panel = TabPanel(each);
    if (each != tab && panel != nullptr) SetShown(&panel->gameObject(), false);
    Button* button = TabButton(each);
    // Skips the colouring alone: this tab's panel has already been dealt with above.
    if (button == nullptr || button->targetGraphic() == nullptr) continue;
    button->targetGraphic()->SetColor(each == tab ? ActiveTabColor : IdleTabColor);
  }
}

Transform* UIShop::TabPanel(ShopTabs tab) const {
  switch (tab) {
    case ShopTabs::DIAMONDS:
      return DiamondTab;
    case ShopTabs::SKINS:
      return SkinsTab;
    case ShopTabs::RACKET:
      return RacketTab;
    case ShopTabs::POWERUP:
      return PowerUpTab;
  }
  // Reached only by a value outside the four cases; Open treats null as a tab without a panel.
  return nullptr;
}

// Null also when the field itself is unset, so the result is checked before use.
Button* UIShop::TabButton(ShopTabs tab) const {
  switch (tab) {
    case ShopTabs::DIAMONDS:
      return DiamondsButton;
    case ShopTabs::SKINS:
      return SkinsButton;
    case ShopTabs::RACKET:
      return RacketButton;
    case ShopTabs::POWERUP:
      return PowerUpButton;
  }
  return nullptr;
}

}  // namespace vellomar
