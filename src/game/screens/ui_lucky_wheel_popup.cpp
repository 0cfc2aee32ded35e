/*
 * Passes one event of the object's animator on to the wheel higher up in the hierarchy. Awake
 * subscribes and OnDestroy unsubscribes, each doing nothing on an object without an Animator.
 */
#include "game/screens/ui_lucky_wheel_popup.h"

#include "game/screens/ui_lucky_wheel.h"
#include "platform/anim/animator.h"
#include "platform/scene/game_object.h"

namespace vellomar {

void UILuckyWheelPopup::Awake() {
  _animator = gameObject().GetComponent<Animator>();
  if (_animator != nullptr) _animator->OnEvent.Register<&UILuckyWheelPopup::OnAnimationEvent>(*this);
}

void UILuckyWheelPopup::OnDestroy() {
  if (_animator != nullptr) _animator->OnEvent.Unregister<&UILuckyWheelPopup::OnAnimationEvent>(*this);
}

// Events with another name are ignored, so the clip may carry more of them.
void UILuckyWheelPopup::OnAnimationEvent(std::string name) {
  if (name == kSpinEndEvent) SetLuckyWheelPopup();
}

void UILuckyWheelPopup::SetLuckyWheelPopup() {
  if (auto* wheel = gameObject().GetComponentInParent<UILuckyWheel>(true)) wheel->SetupPopup();
}

}  // namespace vellomar
