/*
 * Fills one pack row from a reward and forwards buy clicks to the handler it was given.
 * Configurate picks one of three buttons from two facts, whether the item is paid for with an
 * advertisement and whether it is limited, then sets the labels and the picture. It takes a
 * snapshot of the services, so it has to be called again after a purchase, a balance change or a
 * newly loaded advertisement.
 */
#include "game/screens/ui_store_pack_holder.h"

#include <string>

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

void UIStorePackHolder::Awake() {
  LookUpServices();
  // One handler serves all three buttons; OnDestroy must walk the same list to undo each binding.
  for (Button* button : {BtnAdLimitedBuy, BtnAdDefaultBuy, BtnDiamondBuy}) {
    if (button != nullptr) button->onClick.Register<&UIStorePackHolder::OnBuyClicked>(*this);
  }
}

void UIStorePackHolder::OnDestroy() {
  for (Button* button : {BtnAdLimitedBuy, BtnAdDefaultBuy, BtnDiamondBuy}) {
    if (button != nullptr) button->onClick.Unregister<&UIStorePackHolder::OnBuyClicked>(*this);
  }
}

void UIStorePackHolder::RemapReferences(const CloneContext& context) {
  context.Remap(BtnAdLimitedBuy);
  context.Remap(BtnAdDefaultBuy);
  context.Remap(TxLimited);
  context.Remap(BtnDiamondBuy);
  context.Remap(TxCost);
  context.Remap(ImgItemIcon);
  context.Remap(TxQuantity);
}

void UIStorePackHolder::LookUpServices() {
  // A found store service marks all three lookups as done; until then each call repeats them.
  if (_storeService != nullptr) return;
  _storeService = ServiceProvider::GetService<GameStoreService>();
  _saveService = ServiceProvider::GetService<SaveService>();
  _adService = ServiceProvider::GetService<AdService>();
}

void UIStorePackHolder::Configurate(const ::vellomar::Reward& item, const RewardHandler& onRequestPurchase) {
  LookUpServices();
  Reward = &item;
  // Rows are named after their item, so scripts and tests can point at one.
  if (gameObject().name() != item.Name) gameObject().SetName(item.Name);
  OnRequestPurchase = onRequestPurchase;
  const bool limited = item.IsLimited();
  const bool adLoaded = _adService != nullptr && _adService->IsLoaded(AdService::Rewarded());
  const int balance = _saveService != nullptr ? _saveService->PlayerData.diamonds() : 0;

  if (item.IsAdPurchase && limited) {
    // With no store service the allowance counts as 0, which fails the `remaining > 0` test below.
    const int remaining = _storeService != nullptr ? _storeService->GetRemainingDailyLimitOfItem(item) : 0;
    SetButton(BtnAdLimitedBuy, true, remaining > 0 && adLoaded);
    // With 2 left of a DailyLimit of 5 the label reads "2/5".
    SetLabel(TxLimited, std::to_string(remaining) + "/" + std::to_string(item.DailyLimit));
  } else {
    // Reset explicitly, because the same row may have shown a limited item before.
    SetButton(BtnAdLimitedBuy, false, false);
  }
  SetButton(BtnAdDefaultBuy, item.IsAdPurchase && !limited, adLoaded);
  SetButton(BtnDiamondBuy, !item.IsAdPurchase, item.IsBuyable(balance));
  // An advertisement item has no diamond price to show, so the label is left alone.
  if (!item.IsAdPurchase) SetLabel(TxCost, TimesLabel(item.Cost));
  SetLabel(TxQuantity, TimesLabel(item.Quantity));
  ShowSkin(ImgItemIcon, item);
}

// The handler receives the very object given to Configurate, not a copy held by the row.
void UIStorePackHolder::OnBuyClicked() {
  if (Reward != nullptr && OnRequestPurchase) OnRequestPurchase(*Reward);
}

}  // namespace vellomar
