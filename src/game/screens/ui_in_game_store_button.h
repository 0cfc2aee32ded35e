#pragma once

#include "platform/scene/component.h"
#include "ui_states/ui_state_asset.h"

namespace vellomar {

class Button;
class UIGameplay;
class UIReturnStateButton;
class UIStateService;

// The gameplay screen's shop button: it pauses a match in play, opens the shop, and makes the
// shop's back button come back to the match instead of the menu, once. The match stays paused
// on the way back, so the player resumes when ready.
//
// Sits on the shop button (its Button is found there). Set by the composer: the gameplay screen,
// the shop's back button and the states involved.
class UIInGameStoreButton final : public Cloneable<UIInGameStoreButton> {
 public:
  UIGameplay* Gameplay = nullptr;
  UIReturnStateButton* ShopBack = nullptr;
  UIStateAsset Opens{"Shop"};
  UIStateAsset ReturnTo{"Game"};

  UIInGameStoreButton() = default;
  UIInGameStoreButton(const UIInGameStoreButton& other);

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const CloneContext& context) override;

 private:
  void OnClick();

  UIStateService* _states = nullptr;
  Button* _button = nullptr;
};

}  // namespace vellomar
