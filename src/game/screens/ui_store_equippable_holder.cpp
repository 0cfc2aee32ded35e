/*
 * Fills one shop row from a reward and passes its clicks to whoever configured it. Configurate
 * reads ownership, equip state, advertisement and balance from three services; the row does not
 * listen for changes, so its owner must call again when any of them moves. Clicks hand the stored
 * reward to the stored handlers. Only a pointer to the reward is kept, so the reward must outlive
 * its use by the row.
 */
#include "game/screens/ui_store_equippable_holder.h"

#include "framework/core/service_provider.h"
#include "game/config/reward.h"
#include "game/data/save_service.h"
#include "game/economy/game_store_service.h"
#include "game/screens/shop_widgets.h"
#include "game/services/ad_service.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace vellomar {

void UIStoreEquippableHolder::Awake() {
  LookUpServices();
  // Both purchase buttons share one handler: the reward itself carries the kind of purchase.
  if (BtnAdBuy != nullptr) BtnAdBuy->onClick.Register<&UIStoreEquippableHolder::OnBuyClicked>(*this);
  if (BtnDiamondBuy != nullptr)
    BtnDiamondBuy->onClick.Register<&UIStoreEquippableHolder::OnBuyClicked>(*this);
  if (BtnEquip != nullptr) BtnEquip->onClick.Register<&UIStoreEquippableHolder::OnEquipClicked>(*this);
}

void UIStoreEquippableHolder::OnDestroy() {
  if (BtnAdBuy != nullptr) BtnAdBuy->onClick.Unregister<&UIStoreEquippableHolder::OnBuyClicked>(*this);
  if (BtnDiamondBuy != nullptr)
    BtnDiamondBuy->onClick.Unregister<&UIStoreEquippableHolder::OnBuyClicked>(*this);
  if (BtnEquip != nullptr) BtnEquip->onClick.Unregister<&UIStoreEquippableHolder::OnEquipClicked>(*this);
}

void UIStoreEquippableHolder::RemapReferences(const CloneContext& context) {
  context.Remap(BtnAdBuy);
  context.Remap(BtnDiamondBuy);
  context.Remap(TxCost);
  context.Remap(BtnEquip);
  context.Remap(NotEquipped);
  context.Remap(Equipped);
  context.Remap(ImgItemIcon);
}

void UIStoreEquippableHolder::LookUpServices() {
  // The store service stands for all three: once it is found nothing is looked up again, and while
  // it is missing each call tries again.
  if (_storeService != nullptr) return;
  _storeService = ServiceProvider::GetService<GameStoreService>();
  _saveService = ServiceProvider::GetService<SaveService>();
  _adService = ServiceProvider::GetService<AdService>();
}

// The member `Reward` hides the class of that name in here, hence the `::vellomar::` qualifier.
void UIStoreEquippableHolder::Configurate(const ::vellomar::Reward& item,
                                          const RewardHandler& onRequestPurchase,
                                          const RewardHandler& onRequestEquip) {
  LookUpServices();
  Reward = &item;
  // Rows are named after their item, so scripts and tests can point at one.
  if (gameObject().name() != item.Name) gameObject().SetName(item.Name);
  OnRequestPurchase = onRequestPurchase;
  OnRequestEquip = onRequestEquip;
  // Without a store service the item counts as neither owned nor equipped; without a save service
  // the balance counts as 0.
  const bool owned = _storeService != nullptr && _storeService->IsItemPurchased(item);
  const bool equipped = _storeService != nullptr && _storeService->IsEquipped(item);
  const bool adLoaded = _adService != nullptr && _adService->IsLoaded(AdService::Rewarded());
  const int balance = _saveService != nullptr ? _saveService->PlayerData.diamonds() : 0;

  // Both conditions need `!owned` and IsAdPurchase splits them, so an unowned item gets one
  // purchase button and an owned one gets neither.
  SetButton(BtnAdBuy, !owned && item.IsAdPurchase, adLoaded);
  SetButton(BtnDiamondBuy, !owned && !item.IsAdPurchase, item.IsBuyable(balance));
  // For an owned item one of these two shows; for an unowned item neither does.
  SetShown(NotEquipped, owned && !equipped);
  SetShown(Equipped, owned && equipped);
  if (!owned) SetLabel(TxCost, TimesLabel(item.Cost));
  ShowSkin(ImgItemIcon, item);
}

// A row not yet configured has no reward, so a click on it does nothing.
void UIStoreEquippableHolder::OnBuyClicked() {
  if (Reward != nullptr && OnRequestPurchase) OnRequestPurchase(*Reward);
}

void UIStoreEquippableHolder::OnEquipClicked() {
  if (Reward != nullptr && OnRequestEquip) OnRequestEquip(*Reward);
}

}  // namespace vellomar
