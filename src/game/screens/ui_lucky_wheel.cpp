/*
 * Splits a spin into a draw and a later grant, joined by _item and _grantPending. Spin draws the
 * reward, raises the flag and saves; the reward service's signal reaches SpinAnimation, which sets
 * the wheel turning. SetupPopup then grants the reward, saves again and opens the popup. Closing
 * the screen in between runs SetupPopup from OnDisable, so a drawn reward is not lost.
 */
#include "game/screens/ui_lucky_wheel.h"

#include <string>

#include "framework/core/service_provider.h"
#include "game/config/reward.h"
#include "game/data/save_service.h"
#include "game/economy/reward_service.h"
#include "game/economy/ui_reward_popup_queue.h"
#include "game/match/skin_sprite.h"
#include "game/screens/follow_language.h"
#include "platform/anim/animator.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui_states/ui_state_service.h"
#include "ui_states/ui_states.h"

namespace vellomar {

UILuckyWheel::UILuckyWheel(const UILuckyWheel& other)
    : Cloneable(other),
      SpinLuckyWheel(other.SpinLuckyWheel),
      SpinsRemaining(other.SpinsRemaining),
      WheelAnimations(other.WheelAnimations),
      txtQuantity(other.txtQuantity),
      imgReward(other.imgReward) {}

void UILuckyWheel::Awake() {
  _rewardService = ServiceProvider::GetService<RewardService>();
  _saveService = ServiceProvider::GetService<SaveService>();
  _uiStateService = ServiceProvider::GetService<UIStateService>();
  if (_rewardService != nullptr)
    _rewardService->SetLuckyWheelAnimation.Register<&UILuckyWheel::SpinAnimation>(*this);
  if (SpinLuckyWheel != nullptr) SpinLuckyWheel->onClick.Register<&UILuckyWheel::Spin>(*this);
}

void UILuckyWheel::OnEnable() {
  // The language is followed just while enabled; Setup ends in RefreshSpins, which catches a
  // change made in the meantime.
  FollowLanguage<&UILuckyWheel::RefreshSpins>(*this, true);
  Setup();
}

void UILuckyWheel::OnDisable() {
  FollowLanguage<&UILuckyWheel::RefreshSpins>(*this, false);
  // Closed before the wheel stopped: the spin is used, so its reward is the player's now.
  if (_grantPending) SetupPopup();
}

void UILuckyWheel::OnDestroy() {
  if (_rewardService != nullptr)
    _rewardService->SetLuckyWheelAnimation.Unregister<&UILuckyWheel::SpinAnimation>(*this);
  if (SpinLuckyWheel != nullptr) SpinLuckyWheel->onClick.Unregister<&UILuckyWheel::Spin>(*this);
}

void UILuckyWheel::RemapReferences(const CloneContext& context) {
  context.Remap(SpinLuckyWheel);
  context.Remap(SpinsRemaining);
  context.Remap(WheelAnimations);
  for (Text*& text : txtQuantity) context.Remap(text);
  for (Image*& image : imgReward) context.Remap(image);
}

void UILuckyWheel::Setup() {
  if (_rewardService == nullptr) return;
  const auto& slots = _rewardService->GetLuckyWheelRewards().Rewards;
  // The widget lists are sized apart from the slots, so each index is checked: a short list fills
  // what it has, and widgets beyond the last slot are left alone.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (i < txtQuantity.size() && txtQuantity[i] != nullptr)
      txtQuantity[i]->SetText("X" + std::to_string(slots[i]->Quantity));
    if (i < imgReward.size() && imgReward[i] != nullptr)
      imgReward[i]->SetSprite(FindLargeSkinSprite(scene(), *slots[i]));
  }
  // Otherwise the parameter would still name the slot of a spin from an earlier showing.
  if (WheelAnimations != nullptr) WheelAnimations->SetInteger(kStateParameter, 0);
  RefreshSpins();
}

void UILuckyWheel::RefreshSpins() {
  if (_rewardService == nullptr) return;
  const int spins = _rewardService->GetLuckyWheelSpinsRemaining();
  if (SpinsRemaining != nullptr)
    SpinsRemaining->SetText(Localization::Library().GetString("LuckyWheel.Free") + " " +
                            std::to_string(spins) + " / 1");
  // No second spin while the wheel still turns to the first one's slot.
  if (SpinLuckyWheel != nullptr) SpinLuckyWheel->SetInteractable(spins > 0 && !_grantPending);
}

void UILuckyWheel::Spin() {
  // Spin is public, so the conditions that disable the button are tested again for direct calls.
  if (_rewardService == nullptr || _saveService == nullptr || _grantPending) return;
  if (_rewardService->GetLuckyWheelSpinsRemaining() <= 0) return;
  _item = _rewardService->GetNextRandomLuckyWheelItem();
  // Leaves before the flag is raised, so a draw without a reward doesn't block the next try.
  if (_item == nullptr) return;
  _grantPending = true;
  // The spin is used the moment it is drawn: quitting now must not give it back.
  _saveService->Save();
  // The raised flag disables the button here, even if spins remain.
  RefreshSpins();
}

void UILuckyWheel::SpinAnimation(int slot) {
  if (WheelAnimations != nullptr) WheelAnimations->SetInteger(kStateParameter, slot + 1);
}

void UILuckyWheel::SetupPopup() {
  // Both the end of the turn and OnDisable lead here; whichever comes second finds the flag down
  // and grants nothing.
  if (!_grantPending || _item == nullptr || _saveService == nullptr) return;
  // Lowered before anything else, because the state change below may disable this screen and so
  // call SetupPopup again through OnDisable.
  _grantPending = false;
  int amount = 0;
  _saveService->AddReward(*_item, amount);
  // Saved as soon as granted: nothing saves when the game quits.
  _saveService->Save();
  // Handed over before the popup's state is set, so the popup finds its reward when it opens.
  UIRewardPopupQueue::SetNext(RewardPopupConfig{_item, amount, true});
  if (_uiStateService != nullptr) _uiStateService->SetState(UIStates::RewardPopUp, true);
  // With the flag down, the button is usable again if spins remain.
  RefreshSpins();
}

}  // namespace vellomar
