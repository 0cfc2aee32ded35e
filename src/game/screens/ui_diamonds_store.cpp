/*
 * Supplies the pack page with the diamond database and follows each purchase request with a zero
 * balance update and a save.
 */
#include "game/screens/ui_diamonds_store.h"

#include "game/data/save_service.h"
#include "game/economy/game_store_service.h"

namespace vellomar {

const RewardsDatabase& UIDiamondsStore::Page() const { return PageOf(&GameStoreService::DiamondPageDB); }

void UIDiamondsStore::OnPurchaseRequested(const Reward& reward) {
  UIStorePackPage::OnPurchaseRequested(reward);
  if (_saveService == nullptr) return;
  _saveService->UpdateDiamondCount(0);
  _saveService->Save();
}

}  // namespace vellomar
