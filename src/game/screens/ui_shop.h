#pragma once

#include "game/screens/shop_tabs.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace vellomar {

class Button;
class Transform;

// The shop screen: four tab panels under one parent, of which the last sibling is drawn on top
// and is the visible one; the others are inactive. On activation it shows the tab its opener
// chose.
class UIShop : public Cloneable<UIShop> {
 public:
  Transform* DiamondTab = nullptr;
  Transform* SkinsTab = nullptr;
  Transform* RacketTab = nullptr;
  Transform* PowerUpTab = nullptr;
  Button* DiamondsButton = nullptr;
  Button* SkinsButton = nullptr;
  Button* RacketButton = nullptr;
  Button* PowerUpButton = nullptr;
  // The tab button of the visible page takes this colour, the others `IdleTabColor`.
  Color ActiveTabColor{1.f, 0.8f, 0.3f, 1.f};
  Color IdleTabColor{0.3f, 0.33f, 0.5f, 1.f};

  // The tab shown when the screen is next activated; openers set it, then switch Shop on.
  static void SetNextTab(ShopTabs tab) { _openInTab = tab; }
  static ShopTabs NextTab() { return _openInTab; }

  void OpenDiamondsTab() { Open(ShopTabs::DIAMONDS); }
  void OpenSkinsTab() { Open(ShopTabs::SKINS); }
  void OpenRacketTab() { Open(ShopTabs::RACKET); }
  void OpenPowerUpTab() { Open(ShopTabs::POWERUP); }
  // The tab whose panel is on top now.
  ShopTabs VisibleTab() const { return _visibleTab; }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void RemapReferences(const CloneContext& context) override;

 private:
  void Open(ShopTabs tab);
  Transform* TabPanel(ShopTabs tab) const;
  Button* TabButton(ShopTabs tab) const;

  static inline ShopTabs _openInTab = ShopTabs::DIAMONDS;
  ShopTabs _visibleTab = ShopTabs::DIAMONDS;
};

}  // namespace vellomar
