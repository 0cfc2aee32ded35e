#pragma once

#include "framework/core/alive_token.h"
#include "game/economy/ui_reward_popup_queue.h"
#include "platform/scene/component.h"

namespace vellomar {

class AdService;
class Button;
class Image;
class SaveService;
class Text;

// Confirms a free reward and may offer to double it after a rewarded advertisement. Its
// content is the one pending popup content (UIRewardPopupQueue): a new setter replaces it,
// and reopening the popup without one shows the last again. Closing is the close buttons'
// own state listeners; this only chooses which of them shows.
class UIRewardPopup : public Cloneable<UIRewardPopup> {
 public:
  UIRewardPopup() = default;
  // A copy takes the layout; it waits for no advertisement.
  UIRewardPopup(const UIRewardPopup& other);

  Image* ImgReward = nullptr;
  Text* TxQuantity = nullptr;
  Button* BtnDoubleRewards = nullptr;
  Button* BtnUpperClose = nullptr;
  Button* BtnMidClose = nullptr;

  static void SetNext(const RewardPopupConfig& config) { UIRewardPopupQueue::SetNext(config); }
  static RewardPopupConfig& CurrentConfig() { return UIRewardPopupQueue::Current(); }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void RemapReferences(const CloneContext& context) override;

  // Shows the pending content; nothing changes while there is none.
  void Show();

 private:
  void DoubleRewards();
  void OnDoubleRewardsAnswered(bool rewarded);

  AdService* _adService = nullptr;
  SaveService* _saveService = nullptr;
  bool _shownOnce = false;     // Show ran since the popup was last activated
  bool _waitingForAd = false;  // one advertisement per offer, however often the button is pressed
  AliveToken<UIRewardPopup> _alive{*this};
};

}  // namespace vellomar
