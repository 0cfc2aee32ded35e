/*
 * Keeps the rows of a shop page in step with the store. Awake subscribes to the store, save and
 * advertisement services, and their events lead to UpdatePage, which sizes the row pool to the
 * page's rewards and configures the rows again, never a single row alone. Clicks travel the other
 * way: a row calls its handler, the page passes the reward to the store service, and the
 * completion event refreshes the page.
 */
#include "game/screens/ui_store_page.h"

#include <algorithm>

#include "framework/core/service_provider.h"
#include "game/data/save_service.h"
#include "game/economy/game_store_service.h"
#include "game/services/ad_service.h"

namespace vellomar {

namespace {

// Makes the pool hold one active row per item and hands row i item i.
template <class Pool, class Configure>
void FillRows(Pool& rows, const RewardsDatabase& page, Configure&& configure) {
  rows.SetActiveCount(static_cast<int32_t>(page.Rewards.size()));
  // Bounds both index accesses should the pool and the list differ: with 3 rows and 5 rewards,
  // only rewards 0 to 2 are configured.
  const int32_t count = std::min(rows.Count(), static_cast<int32_t>(page.Rewards.size()));
  for (int32_t i = 0; i < count; ++i) configure(*rows[i], *page.Rewards[static_cast<std::size_t>(i)]);
}

}  // namespace

void UIStorePage::Awake() {
  _storeService = ServiceProvider::GetService<GameStoreService>();
  _saveService = ServiceProvider::GetService<SaveService>();
  _adService = ServiceProvider::GetService<AdService>();
  if (_storeService != nullptr) {
    _storeService->OnPurchaseCompleted.Register<&UIStorePage::UpdatePage>(*this);
    // RefreshesOnEquip must give the same answer here and in OnDestroy, or registering and
    // unregistering would not match.
    if (RefreshesOnEquip()) _storeService->OnItemEquipped.Register<&UIStorePage::UpdatePage>(*this);
  }
  if (_saveService != nullptr) _saveService->OnDiamondAmountUpdated.Register<&UIStorePage::OnBalance>(*this);
  // An advertisement button can only be pressed once an advertisement is there.
  if (_adService != nullptr) _adService->OnAdLoaded.Register<&UIStorePage::OnAdLoaded>(*this);
}

// Every activation, the first (which follows Awake) included: the rows are built then.
void UIStorePage::OnEnable() { UpdatePage(); }

// Works on the pointers Awake stored, so each handler is removed from the service it was
// registered with.
void UIStorePage::OnDestroy() {
  if (_storeService != nullptr) {
    _storeService->OnPurchaseCompleted.Unregister<&UIStorePage::UpdatePage>(*this);
    if (RefreshesOnEquip()) _storeService->OnItemEquipped.Unregister<&UIStorePage::UpdatePage>(*this);
  }
  if (_saveService != nullptr)
    _saveService->OnDiamondAmountUpdated.Unregister<&UIStorePage::OnBalance>(*this);
  if (_adService != nullptr) _adService->OnAdLoaded.Unregister<&UIStorePage::OnAdLoaded>(*this);
}

// Takes a pointer to member, so a page only names its database and the case of a missing service
// is handled here.
const RewardsDatabase& UIStorePage::PageOf(RewardsDatabase GameStoreService::*page) const {
  // Static because a reference to it is returned and must stay valid after the call.
  static const RewardsDatabase kNone;
  return _storeService != nullptr ? _storeService->*page : kNone;
}

// The amount is ignored because each row reads the balance from the save service, which must
// therefore hold the new value before the event fires.
void UIStorePage::OnBalance(int /*diamonds*/) { UpdatePage(); }

// Refreshes for any placement; the rows themselves ask whether the rewarded one is loaded.
void UIStorePage::OnAdLoaded(std::string /*placementId*/) { UpdatePage(); }

void UIStoreEquippablePage::UpdatePage() {
  // Built once per refresh and given to each row. Both handlers are bound to this page, so a row
  // must not call them after the page is gone.
  const auto purchase =
      UIStoreEquippableHolder::RewardHandler::Of<&UIStoreEquippablePage::OnPurchaseRequested>(*this);
  const auto equip =
      UIStoreEquippableHolder::RewardHandler::Of<&UIStoreEquippablePage::OnEquipRequested>(*this);
  FillRows(UIStoreEquippableList, Page(),
           [&](UIStoreEquippableHolder& row, const Reward& item) { row.Configurate(item, purchase, equip); });
}

// Changes no row itself; the new state shows once OnPurchaseCompleted reaches UpdatePage.
void UIStoreEquippablePage::OnPurchaseRequested(const Reward& reward) {
  if (_storeService != nullptr) _storeService->Purchase(reward);
}

void UIStoreEquippablePage::OnEquipRequested(const Reward& reward) {
  if (_storeService != nullptr) _storeService->EquipItemSkin(reward);
}

// Pack rows have no equip action, so they take a purchase handler only.
void UIStorePackPage::UpdatePage() {
  const auto purchase = UIStorePackHolder::RewardHandler::Of<&UIStorePackPage::OnPurchaseRequested>(*this);
  FillRows(Rows(), Page(),
           [&](UIStorePackHolder& row, const Reward& item) { row.Configurate(item, purchase); });
}

// The store gets just the reward, whichever of the row's buttons was pressed.
void UIStorePackPage::OnPurchaseRequested(const Reward& reward) {
  if (_storeService != nullptr) _storeService->Purchase(reward);
}

}  // namespace vellomar
