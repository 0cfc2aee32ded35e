/*
 * Runs a button whose press grants a reward, either through a rewarded advertisement or directly.
 * Awake fetches the services before it wires the button, since the wiring asks the advertisement
 * service whether one is loaded. A press then goes through OnClick, ShowAd and its answer, or
 * straight through OnPressed. Both paths meet in OnAdClaimed(bool), which adds the reward, saves
 * and may open the popup.
 */
#include "game/screens/ui_ad_gift_button.h"

#include "framework/core/check.h"
#include "framework/core/handler.h"
#include "framework/core/service_provider.h"
#include "game/config/reward.h"
#include "game/data/save_service.h"
#include "game/economy/ui_reward_popup_queue.h"
#include "game/match/match_service.h"
#include "game/services/ad_service.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "ui_states/ui_state_service.h"
#include "ui_states/ui_states.h"

namespace vellomar {

UIAdGiftButton::UIAdGiftButton(const UIAdGiftButton& other)
    : Cloneable(other),
      ButtonVideoAdGift(other.ButtonVideoAdGift),
      Reward(other.Reward),
      shouldTurnOff(other.shouldTurnOff),
      shouldShowPopUp(other.shouldShowPopUp),
      shouldBeRelatedToAds(other.shouldBeRelatedToAds) {}

void UIAdGiftButton::Awake() {
  SetServices();
  SetButtonVideoAdGift();
}

void UIAdGiftButton::OnDestroy() {
  // Still null when Awake never ran, and then there is no registration to take back.
  if (_adService != nullptr) _adService->OnAdLoaded.Unregister<&UIAdGiftButton::OnAdsLoaded>(*this);
  UnwireButton();
}

void UIAdGiftButton::RemapReferences(const CloneContext& context) { context.Remap(ButtonVideoAdGift); }

void UIAdGiftButton::SetServices() {
  _saveService = ServiceProvider::GetService<SaveService>();
  _uiStateService = ServiceProvider::GetService<UIStateService>();
  _adService = ServiceProvider::GetService<AdService>();
  _matchService = ServiceProvider::GetService<::vellomar::MatchService>();
  _adService->OnAdLoaded.Register<&UIAdGiftButton::OnAdsLoaded>(*this);
  // Must come before SetButtonVideoAdGift, which gives up when there is no button.
  if (ButtonVideoAdGift == nullptr) ButtonVideoAdGift = gameObject().GetComponent<Button>();
}

void UIAdGiftButton::SetButtonVideoAdGift() {
  VM_FAIL_COND_MSG(ButtonVideoAdGift == nullptr,
                   "UIAdGiftButton on '" + gameObject().name() + "' has no button.");
  // Drops any earlier wiring first, so calling this again cannot leave a handler on the previous
  // button.
  UnwireButton();
  _wiredButton = ButtonVideoAdGift;
  if (shouldBeRelatedToAds) {
    const AdPlacementContainerListerner* container = _adService->GetAdPlacement(AdService::Rewarded());
    SetVisible(container != nullptr && container->IsLoaded());
    _wiredButton->onClick.Register<&UIAdGiftButton::OnClick>(*this);
  } else {
    _wiredButton->onClick.Register<&UIAdGiftButton::OnPressed>(*this);
  }
}

void UIAdGiftButton::UnwireButton() {
  if (_wiredButton == nullptr) return;
  // Takes off both handlers rather than asking shouldBeRelatedToAds, which may have changed since
  // the button was wired.
  _wiredButton->onClick.Unregister<&UIAdGiftButton::OnClick>(*this);
  _wiredButton->onClick.Unregister<&UIAdGiftButton::OnPressed>(*this);
  _wiredButton = nullptr;
}

void UIAdGiftButton::OnAdsLoaded(std::string placementId) {
  if (placementId == AdService::Rewarded() && !shouldBeRelatedToAds) SetVisible(true);
}

void UIAdGiftButton::OnClick() {
  SetVisible(!shouldTurnOff);
  // The handler holds a watch instead of a plain pointer, so an answer that comes after
  // destruction finds null and grants nothing.
  const AliveToken<UIAdGiftButton>::Watch alive = _alive.Watched();
  _adService->ShowAd(AdService::Rewarded(), Handler<bool>::Lambda([alive](bool success) {
                       if (UIAdGiftButton* button = alive.Lock()) button->OnAdClaimed(success);
                     }));
}

void UIAdGiftButton::OnAdClaimed() { OnAdClaimed(true); }

void UIAdGiftButton::OnAdClaimed(bool /*success*/) {
  VM_FAIL_COND_MSG(Reward == nullptr,
                   "UIAdGiftButton on '" + gameObject().name() + "' has no reward to grant.");
  int amount = 0;
  _saveService->AddReward(*Reward, amount);
  _saveService->Save();
  // The reward is already saved here, so skipping the popup loses nothing.
  if (!shouldShowPopUp) return;
  UIRewardPopupQueue::SetNext(RewardPopupConfig{Reward, amount, false});
  _uiStateService->SetState(UIStates::RewardPopUp, true);
}

void UIAdGiftButton::SetVisible(bool visible) {
  if (ButtonVideoAdGift != nullptr) ButtonVideoAdGift->gameObject().SetActive(visible);
}

}  // namespace vellomar
