/*
 * Runs the choice between reviving and restarting while a countdown limits the first. Awake finds
 * the match service, Start connects the buttons and the slider, and each OnEnable opens the revive
 * offer again. When the slider finishes, only the revive button is disabled; skipping stays
 * possible.
 */
#include "game/screens/ui_revive.h"

#include "framework/core/service_provider.h"
#include "game/match/match_service.h"
#include "game/screens/ui_auto_slider.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"

namespace vellomar {

// Leaves `_connected` false and the service null, since the copy has registered nothing yet.
UIRevive::UIRevive(const UIRevive& other)
    : Cloneable(other),
      reviveButton(other.reviveButton),
      skipButton(other.skipButton),
      reviveSlider(other.reviveSlider) {}

void UIRevive::Awake() { _matchService = ServiceProvider::GetService<MatchService>(); }

void UIRevive::Start() {
  if (reviveButton != nullptr) reviveButton->onClick.Register<&UIRevive::OnReviveBtnClick>(*this);
  if (skipButton != nullptr) skipButton->onClick.Register<&UIRevive::OnSkipBtnClick>(*this);
  if (reviveSlider != nullptr) reviveSlider->SliderFinished.Register<&UIRevive::OnSliderFinished>(*this);
  _connected = true;
}

void UIRevive::OnDestroy() {
  // An object destroyed before its Start has no handlers to remove.
  if (!_connected) return;
  if (reviveButton != nullptr) reviveButton->onClick.Unregister<&UIRevive::OnReviveBtnClick>(*this);
  if (skipButton != nullptr) skipButton->onClick.Unregister<&UIRevive::OnSkipBtnClick>(*this);
  if (reviveSlider != nullptr) reviveSlider->SliderFinished.Unregister<&UIRevive::OnSliderFinished>(*this);
}

void UIRevive::RemapReferences(const CloneContext& context) {
  context.Remap(reviveButton);
  context.Remap(skipButton);
  context.Remap(reviveSlider);
}

void UIRevive::OnEnable() {
  // An earlier countdown may have left the button disabled.
  if (reviveButton != nullptr) reviveButton->SetInteractable(true);
  // Its activation (with this screen's, or now) starts the countdown.
  if (reviveSlider != nullptr) reviveSlider->gameObject().SetActive(true);
}

void UIRevive::OnReviveBtnClick() { _matchService->Revive(); }

// Loading the current world and level indices again starts the same level over.
void UIRevive::OnSkipBtnClick() {
  _matchService->LoadMatch(_matchService->CurrentWorldIndex(), _matchService->CurrentLevelIndex());
}

void UIRevive::OnSliderFinished() {
  // Without a revive button there is nothing to disable and no selection to move.
  if (reviveButton == nullptr) return;
  const EventSystem* events = scene().GetSystem<EventSystem>();
  // Read before the button is disabled, because disabling it could change the selection. A missing
  // event system counts as not selected.
  const bool selected =
      events != nullptr && events->currentSelectedGameObject() == &reviveButton->gameObject();
  reviveButton->SetInteractable(false);
  // A player on the keys keeps a selection: the one way left.
  if (selected && skipButton != nullptr) skipButton->Select();
}

}  // namespace vellomar
