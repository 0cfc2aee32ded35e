#pragma once

namespace vellomar {

class Transform;
class UIShop;
class UIShopPopup;

// The shop as an editor would author it, under `parent` (the canvas's full-screen layer):
// "Shop", shown by the Shop state, with a header (title, "BackButton" to the menu), a tab bar
// ("DiamondsButton", "SkinsButton", "RacketButton", "PowerUpButton") and the four tab panels
// ("DiamondTab", "SkinsTab", "RacketTab", "PowerUpTab"), each listing its page in a grid of
// rows named after their items. Built inactive; the canvas's panel registration shows it.
UIShop& BuildShopScreen(Transform& parent);

// The purchase confirmation "ShopPopup", shown by the ShopPopup state over whatever is on
// screen: the item's picture, the granted amount and "CloseButton". Place it after the full
// screens so it is drawn on top. Built inactive.
UIShopPopup& BuildShopPopup(Transform& parent);

}  // namespace vellomar
