/*
 * Turns one click into calls on three other objects: the gameplay screen, the shop's back button
 * and the state service. The first two are optional references, while the service and the button
 * are looked up in Awake.
 */
#include "game/screens/ui_in_game_store_button.h"

#include "framework/core/service_provider.h"
#include "game/screens/ui_gameplay.h"
#include "game/screens/ui_return_state_button.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "ui_states/ui_state_service.h"

namespace vellomar {

UIInGameStoreButton::UIInGameStoreButton(const UIInGameStoreButton& other)
    : Cloneable<UIInGameStoreButton>(other),
      Gameplay(other.Gameplay),
      ShopBack(other.ShopBack),
      Opens(other.Opens),
      ReturnTo(other.ReturnTo) {}

void UIInGameStoreButton::RemapReferences(const CloneContext& context) {
  // Just the two pointers need remapping; the states are held by value.
  context.Remap(Gameplay);
  context.Remap(ShopBack);
}

void UIInGameStoreButton::Awake() {
  _states = ServiceProvider::GetService<UIStateService>();
  _button = gameObject().GetComponent<Button>();
  if (_button != nullptr) _button->onClick.Register<&UIInGameStoreButton::OnClick>(*this);
}

void UIInGameStoreButton::OnDestroy() {
  if (_button != nullptr) _button->onClick.Unregister<&UIInGameStoreButton::OnClick>(*this);
}

void UIInGameStoreButton::OnClick() {
  if (Gameplay != nullptr) Gameplay->OnPauseGame();
  // Set before the shop opens, so the back button already knows where to return when it shows.
  if (ShopBack != nullptr) ShopBack->ReturnOnce(ReturnTo);
  _states->SetState(Opens, true);
}

}  // namespace vellomar
