#include "game/screens/ui_shop_popup.h"

#include "framework/core/service_provider.h"
#include "game/config/reward.h"
#include "game/screens/shop_widgets.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui_states/ui_state_service.h"
#include "ui_states/ui_states.h"

namespace vellomar {

void UIShopPopup::Awake() {
  _uiStateService = ServiceProvider::GetService<UIStateService>();
  if (BtnClose != nullptr) BtnClose->onClick.Register<&UIShopPopup::OnClose>(*this);
}

void UIShopPopup::OnEnable() { ShowNext(); }

// The popup may be switched on again while it is still fading out of its last close (panels
// follow their state within a few frames, without a new activation): what was queued
// meanwhile is shown then.
void UIShopPopup::Update() {
  if (!_current && !UIShopPopupQueue::Empty()) ShowNext();
}

void UIShopPopup::OnDestroy() {
  if (BtnClose != nullptr) BtnClose->onClick.Unregister<&UIShopPopup::OnClose>(*this);
}

void UIShopPopup::RemapReferences(const CloneContext& context) {
  context.Remap(ImgReward);
  context.Remap(TxQuantity);
  context.Remap(BtnClose);
}

void UIShopPopup::ShowNext() {
  std::optional<ShopPopupConfig> next = UIShopPopupQueue::TakeNext();
  if (!next) return;
  _current = next;
  if (next->Reward == nullptr) return;
  const Reward& item = *next->Reward;
  ShowSkin(ImgReward, item);
  const bool counted = item.Type == RewardType::Diamond || item.Type == RewardType::PowerUpMultiple ||
                       item.Type == RewardType::PowerUpInstante;
  if (TxQuantity != nullptr) {
    SetShown(&TxQuantity->gameObject(), counted);
    if (counted) SetLabel(TxQuantity, TimesLabel(next->Amount));
  }
}

void UIShopPopup::OnClose() {
  if (UIShopPopupQueue::Empty()) {
    _current.reset();
    if (_uiStateService != nullptr) _uiStateService->SetState(UIStates::ShopPopup, false);
    return;
  }
  ShowNext();
}

}  // namespace vellomar
