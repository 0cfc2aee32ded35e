/*
 * Connects the menu's buttons to the match service and the shop, and refreshes the rating and
 * daily reward services each time the menu is enabled. Awake looks up the services and registers
 * the click handlers, and OnDestroy unregisters them. Both shop buttons end in OpenShop, which
 * differs only in the tab it requests.
 */
#include "game/screens/ui_main_menu.h"

#include "framework/core/service_provider.h"
#include "game/data/save_service.h"
#include "game/economy/reward_service.h"
#include "game/match/match_service.h"
#include "game/screens/ui_shop.h"
#include "game/services/rate_service.h"
#include "platform/scene/clone_context.h"
#include "platform/ui/button.h"
#include "ui_states/ui_state_service.h"
#include "ui_states/ui_states.h"

namespace vellomar {

// Service pointers are not copied; they stay null in the copy until its own Awake looks them up.
UIMainMenu::UIMainMenu(const UIMainMenu& other)
    : Cloneable(other),
      PlayButton(other.PlayButton),
      ShopButton(other.ShopButton),
      SkinsStoreButton(other.SkinsStoreButton),
      DailyRewards(other.DailyRewards) {}

void UIMainMenu::Awake() {
  _matchService = ServiceProvider::GetService<MatchService>();
  _uiStateService = ServiceProvider::GetService<UIStateService>();
  _saveService = ServiceProvider::GetService<SaveService>();
  _rewardService = ServiceProvider::GetService<RewardService>();
  if (PlayButton != nullptr) PlayButton->onClick.Register<&UIMainMenu::PlayNext>(*this);
  if (ShopButton != nullptr) ShopButton->onClick.Register<&UIMainMenu::OnShop>(*this);
  if (SkinsStoreButton != nullptr) SkinsStoreButton->onClick.Register<&UIMainMenu::OpenSkinsTab>(*this);
}

void UIMainMenu::OnEnable() {
  _rateService = ServiceProvider::GetService<RateService>();
  // This comes before the reward check, so a visit is signalled even when there is no reward
  // service.
  if (_rateService != nullptr) _rateService->SignalRateUs();
  if (_rewardService == nullptr) return;
  if (DailyRewards != nullptr) DailyRewards->SetInteractable(_rewardService->IsDailyRewardAvaliable());
  _rewardService->SignalDailyReward();
}

void UIMainMenu::OnDestroy() {
  if (PlayButton != nullptr) PlayButton->onClick.Unregister<&UIMainMenu::PlayNext>(*this);
  if (ShopButton != nullptr) ShopButton->onClick.Unregister<&UIMainMenu::OnShop>(*this);
  if (SkinsStoreButton != nullptr) SkinsStoreButton->onClick.Unregister<&UIMainMenu::OpenSkinsTab>(*this);
}

// The copy constructor takes over the source's button pointers, so a clone must have them remapped
// before Awake registers on them.
void UIMainMenu::RemapReferences(const CloneContext& context) {
  context.Remap(PlayButton);
  context.Remap(ShopButton);
  context.Remap(SkinsStoreButton);
  context.Remap(DailyRewards);
}

void UIMainMenu::PlayNext() {
  if (_matchService != nullptr) _matchService->PlayNext();
}

void UIMainMenu::OnShop() { OpenShop(ShopTabs::DIAMONDS); }

void UIMainMenu::OpenSkinsTab() { OpenShop(ShopTabs::SKINS); }

void UIMainMenu::OpenShop(ShopTabs tab) {
  // The tab is handed over first, so it is already in place if the state change shows the shop at
  // once.
  UIShop::SetNextTab(tab);
  if (_uiStateService != nullptr) _uiStateService->SetState(UIStates::Shop, true);
}

}  // namespace vellomar
