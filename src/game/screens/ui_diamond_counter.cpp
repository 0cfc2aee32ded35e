/*
 * Keeps a label equal to the saved diamond balance and opens the shop on its diamonds tab. Awake
 * subscribes to balance changes until OnDestroy, so the label also follows changes made while the
 * object is inactive. OnEnable reads the balance itself, because the signal reports only changes.
 */
#include "game/screens/ui_diamond_counter.h"

#include <string>

#include "framework/core/service_provider.h"
#include "game/data/save_service.h"
#include "game/match/match_service.h"
#include "game/screens/ui_shop.h"
#include "platform/scene/clone_context.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui_states/ui_state_service.h"
#include "ui_states/ui_states.h"

namespace vellomar {

void UIDiamondCounter::Awake() {
  _matchService = ServiceProvider::GetService<MatchService>();
  _saveService = ServiceProvider::GetService<SaveService>();
  _uiStateService = ServiceProvider::GetService<UIStateService>();
  if (_saveService != nullptr)
    _saveService->OnDiamondAmountUpdated.Register<&UIDiamondCounter::ShowBalance>(*this);
  if (ShopButton != nullptr) ShopButton->onClick.Register<&UIDiamondCounter::OpenShop>(*this);
}

void UIDiamondCounter::OnEnable() {
  if (_saveService != nullptr) ShowBalance(_saveService->PlayerData.diamonds());
}

void UIDiamondCounter::OnDestroy() {
  if (_saveService != nullptr)
    _saveService->OnDiamondAmountUpdated.Unregister<&UIDiamondCounter::ShowBalance>(*this);
  if (ShopButton != nullptr) ShopButton->onClick.Unregister<&UIDiamondCounter::OpenShop>(*this);
}

void UIDiamondCounter::RemapReferences(const CloneContext& context) {
  context.Remap(DiamondCounter);
  context.Remap(ShopButton);
}

void UIDiamondCounter::ShowBalance(int diamonds) {
  // _shown starts empty, so a first balance of 0 is still written; after that an unchanged value
  // returns early.
  if (DiamondCounter == nullptr || diamonds == _shown) return;
  _shown = diamonds;
  DiamondCounter->SetText(std::to_string(diamonds));
}

void UIDiamondCounter::OpenShop() {
  // The tab is chosen before the state is set, so the shop already knows it when it opens.
  UIShop::SetNextTab(ShopTabs::DIAMONDS);
  if (_uiStateService != nullptr) _uiStateService->SetState(UIStates::Shop, true);
  if (_matchService != nullptr) _matchService->CleanLevel();
}

}  // namespace vellomar
