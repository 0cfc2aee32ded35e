/*
 * Displays the pending reward and handles the offer to double it. Show lays out the image, buttons
 * and amount from the shared config. A press on the double button starts an advertisement, and its
 * answer grants the reward again, updates that same config and calls Show once more. Because the
 * config outlives a showing, the raised amount and the used-up offer are still there on reopening.
 */
#include "game/screens/ui_reward_popup.h"

#include <string>

#include "framework/core/saturating.h"
#include "framework/core/service_provider.h"
#include "game/config/reward.h"
#include "game/data/save_service.h"
#include "game/match/skin_sprite.h"
#include "game/services/ad_service.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui_states/ui_panel.h"

namespace vellomar {
namespace {

void SetShown(Button* button, bool shown) {
  if (button != nullptr) button->gameObject().SetActive(shown);
}

}  // namespace

// Only layout pointers are copied; services, flags and the alive token start fresh, so an
// advertisement started by the source never answers to the copy.
UIRewardPopup::UIRewardPopup(const UIRewardPopup& other)
    : Cloneable(other),
      ImgReward(other.ImgReward),
      TxQuantity(other.TxQuantity),
      BtnDoubleRewards(other.BtnDoubleRewards),
      BtnUpperClose(other.BtnUpperClose),
      BtnMidClose(other.BtnMidClose) {}

void UIRewardPopup::Awake() {
  _adService = ServiceProvider::GetService<AdService>();
  _saveService = ServiceProvider::GetService<SaveService>();
  if (BtnDoubleRewards != nullptr) BtnDoubleRewards->onClick.Register<&UIRewardPopup::DoubleRewards>(*this);
}

void UIRewardPopup::OnEnable() {
  _shownOnce = false;  // the panel selects the main button itself once it is shown
  Show();
}

void UIRewardPopup::OnDestroy() {
  if (BtnDoubleRewards != nullptr) BtnDoubleRewards->onClick.Unregister<&UIRewardPopup::DoubleRewards>(*this);
}

void UIRewardPopup::RemapReferences(const CloneContext& context) {
  context.Remap(ImgReward);
  context.Remap(TxQuantity);
  context.Remap(BtnDoubleRewards);
  context.Remap(BtnUpperClose);
  context.Remap(BtnMidClose);
}

void UIRewardPopup::Show() {
  const RewardPopupConfig& config = CurrentConfig();
  // Returning here also leaves `_shownOnce` false, so the first Show with content is still treated
  // as the first.
  if (config.Reward == nullptr) return;
  if (ImgReward != nullptr) ImgReward->SetSprite(FindLargeSkinSprite(scene(), *config.Reward));
  // With an offer, the double button and the upper close button show; without one, only the middle
  // close button does.
  SetShown(BtnDoubleRewards, config.OfferDoubleRewards);
  SetShown(BtnUpperClose, config.OfferDoubleRewards);
  SetShown(BtnMidClose, !config.OfferDoubleRewards);
  // Keys and controllers start on the popup's main button, whichever of the two is shown.
  if (auto* panel = gameObject().GetComponent<UIPanel>()) {
    panel->FirstSelected = config.OfferDoubleRewards ? BtnDoubleRewards : BtnMidClose;
    // After doubling, the double button is hidden while the popup stays open, so the selection has
    // to move to the middle close button.
    if (isActiveAndEnabled() && _shownOnce) panel->Select(panel->FirstSelected);
  }
  _shownOnce = true;
  if (TxQuantity != nullptr) {
    const RewardType type = config.Reward->Type;
    // Other reward types get no amount, and their quantity text is hidden.
    const bool counted = type == RewardType::Diamond || type == RewardType::PowerUpMultiple ||
                         type == RewardType::PowerUpInstante;
    TxQuantity->gameObject().SetActive(counted);
    if (counted) TxQuantity->SetText("x" + std::to_string(config.Amount));
  }
}

void UIRewardPopup::DoubleRewards() {
  if (_adService == nullptr || _waitingForAd || !CurrentConfig().OfferDoubleRewards) return;
  _waitingForAd = true;
  // The answer can arrive after the popup is destroyed, so the callback holds a watched token
  // instead of `this` and does nothing once the popup is gone.
  _adService->ShowAd(AdService::Rewarded(), Handler<bool>::Lambda([alive = _alive.Watched()](bool rewarded) {
                       if (UIRewardPopup* popup = alive.Lock()) popup->OnDoubleRewardsAnswered(rewarded);
                     }));
}

void UIRewardPopup::OnDoubleRewardsAnswered(bool rewarded) {
  // Cleared before the checks, so an advertisement that earned nothing can be tried again.
  _waitingForAd = false;
  // Read again rather than kept from the press, since SetNext may have replaced the content while
  // the advertisement ran.
  RewardPopupConfig& config = CurrentConfig();
  if (!rewarded || config.Reward == nullptr || !config.OfferDoubleRewards || _saveService == nullptr) return;
  int amount = 0;
  _saveService->AddReward(*config.Reward, amount);
  // Saved at once: the player earned it, and nothing saves when the game quits.
  _saveService->Save();
  // Shows the total of both grants: 50 shown and 50 more added gives "x100". The sum stops at the
  // integer limit instead of overflowing.
  config.Amount = SaturatingAdd(config.Amount, amount);
  // Must be cleared before Show, which picks the buttons from it and would otherwise offer
  // doubling again.
  config.OfferDoubleRewards = false;
  Show();
}

}  // namespace vellomar
