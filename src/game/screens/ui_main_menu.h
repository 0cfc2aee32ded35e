#pragma once

#include "game/screens/shop_tabs.h"
#include "platform/scene/component.h"

namespace vellomar {

class Button;
class MatchService;
class RateService;
class RewardService;
class SaveService;
class UIStateService;

// The main menu: Play goes to the first level not yet won, the shop opens on its diamonds or
// its skins tab. Every time it is shown it counts a visit for the rating prompt and offers the
// daily reward when one is due.
class UIMainMenu : public Cloneable<UIMainMenu> {
 public:
  UIMainMenu() = default;
  // The layout only; the copy wires its own buttons when it wakes.
  UIMainMenu(const UIMainMenu& other);

  Button* PlayButton = nullptr;
  Button* ShopButton = nullptr;
  Button* SkinsStoreButton = nullptr;
  // Pressable only while a daily reward can be collected; what a press does is the scene's.
  Button* DailyRewards = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void RemapReferences(const CloneContext& context) override;

  void PlayNext();
  void OnShop();
  void OpenSkinsTab();

 private:
  void OpenShop(ShopTabs tab);

  MatchService* _matchService = nullptr;
  UIStateService* _uiStateService = nullptr;
  SaveService* _saveService = nullptr;
  RateService* _rateService = nullptr;
  RewardService* _rewardService = nullptr;
};

}  // namespace vellomar
