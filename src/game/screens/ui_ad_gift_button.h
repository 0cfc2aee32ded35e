#pragma once

#include <string>

#include "framework/core/alive_token.h"
#include "platform/scene/component.h"

namespace vellomar {

class AdService;
class Button;
class MatchService;
class Reward;
class SaveService;
class UIStateService;

// Grants its Reward after a rewarded advertisement (or at once on a press when it is not bound
// to advertisements), saves, and opens the reward popup. The button is the one of this object
// unless one is given; it lives in this object's subtree or outlives it.
class UIAdGiftButton : public Cloneable<UIAdGiftButton> {
 public:
  UIAdGiftButton() = default;
  // A copy has the settings; it looks its services up and wires its button when it wakes.
  UIAdGiftButton(const UIAdGiftButton& other);

  Button* ButtonVideoAdGift = nullptr;
  // What a press grants; screens may replace it at run time. Owned by the configuration.
  const ::vellomar::Reward* Reward = nullptr;
  bool shouldTurnOff = true;
  bool shouldShowPopUp = true;
  bool shouldBeRelatedToAds = true;

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const CloneContext& context) override;

  // What a press does when the button is bound to advertisements (public for authored events).
  void OnClick();

 protected:
  void SetServices();
  // An advertisement-bound button shows exactly when an advertisement is ready now; either
  // kind is wired to its press.
  void SetButtonVideoAdGift();

  virtual void OnAdClaimed();
  // Grants whatever the advertisement reports: a display failure grants as well.
  virtual void OnAdClaimed(bool success);

  ::vellomar::MatchService& MatchService() const { return *_matchService; }

 private:
  void OnAdsLoaded(std::string placementId);
  void OnPressed() { OnAdClaimed(); }
  void SetVisible(bool visible);
  void UnwireButton();

  SaveService* _saveService = nullptr;
  UIStateService* _uiStateService = nullptr;
  AdService* _adService = nullptr;
  ::vellomar::MatchService* _matchService = nullptr;
  // The button the press handler is registered on, so it is unregistered from that one.
  Button* _wiredButton = nullptr;
  // The advertisement's answer may come after this button is gone.
  AliveToken<UIAdGiftButton> _alive{*this};
};

}  // namespace vellomar
