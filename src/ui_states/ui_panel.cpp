/*
 * Shows or hides a panel's object according to whether any of its states is active. Register
 * declares those states and subscribes UpdatePanel to the event service, which then compares the
 * wanted visibility with the object's own active flag. A difference starts a transition, either
 * completed at once or begun by a prepare step, and CompleteShow or CompleteHide flips the object
 * and ends it.
 */
#include "ui_states/ui_panel.h"

#include "framework/scene/event_service.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/event_system.h"
#include "platform/ui/selectable.h"
#include "ui_states/ui_state_service.h"

namespace vellomar {

// The service pointers and polling progress are not copied, so a copy polls only after its own
// Register call.
UIPanel::UIPanel(const UIPanel& other)
    : Cloneable<UIPanel>(other),
      ActiveStates(other.ActiveStates),
      FirstSelected(other.FirstSelected),
      ShowInstantly(other.ShowInstantly),
      HideInstantly(other.HideInstantly) {}

// A panel on an object that was never activated gets no OnDestroy; its poll must still stop.
UIPanel::~UIPanel() { StopPolling(); }

void UIPanel::OnDestroy() { StopPolling(); }

// Can be called repeatedly: the pointer is cleared after unregistering, so the destructor does
// nothing more once OnDestroy has run.
void UIPanel::StopPolling() {
  if (_eventService == nullptr) return;
  _eventService->OnUpdate.Unregister<&UIPanel::UpdatePanel>(*this);
  _eventService = nullptr;
}

void UIPanel::RemapReferences(const CloneContext& context) {
  if (FirstSelected != nullptr) FirstSelected = static_cast<Selectable*>(context.Map(FirstSelected));
}

void UIPanel::Register() {
  _stateService = ServiceProvider::GetService<UIStateService>();
  if (_stateService != nullptr) {
    for (const UIStateAsset& state : ActiveStates)
      _stateService->RegisterState(state, UIStateService::NotSharedLayer);
  }
  StopPolling();  // registering twice must not poll twice
  _eventService = ServiceProvider::GetService<EventService>();
  if (_eventService != nullptr) _eventService->OnUpdate.Register<&UIPanel::UpdatePanel>(*this);
}

void UIPanel::UpdatePanel() {
  const int32_t frame = _frameCount++;
  const int32_t every = FrameUpdate != 0 ? FrameUpdate : 1;  // a 0 would divide by zero
  // With FrameUpdate 3, the check runs on counts 0, 3, 6 and so on; the first call is never
  // skipped.
  if (frame % every > 0) return;
  const bool shown = _stateService != nullptr && _stateService->IsAnyStateActive(ActiveStates);
  // The first check sets the visibility directly, without a transition, whatever the instant flags
  // say.
  if (!_initialized) {
    gameObject().SetActive(shown);
    _initialized = true;
    if (shown) ApplyFirstSelected();
    return;
  }
  if (gameObject().activeSelf() == shown) return;
  if (!shown) {
    if (_isChangingState) return;
    // Set before the hide begins, because CompleteHide clears it. While it stays set, later polls
    // do not start the hide again.
    _isChangingState = true;
    if (HideInstantly) {
      CompleteHide();
    } else {
      PrepareToHide();
    }
    return;
  }
  if (!_isChangingState) {
    _isChangingState = true;
    if (ShowInstantly) {
      CompleteShow();
    } else {
      PrepareToShow();
    }
  }
  ApplyFirstSelected();
}

void UIPanel::ApplyFirstSelected() {
  if (FirstSelected != nullptr) Select(FirstSelected);
}

void UIPanel::CompleteShow() {
  gameObject().SetActive(true);
  _isChangingState = false;
}

void UIPanel::CompleteHide() {
  gameObject().SetActive(false);
  _isChangingState = false;
}

void UIPanel::ClearSelection() {
  if (EventSystem* events = scene().GetSystem<EventSystem>()) events->SetSelectedGameObject(nullptr);
}

void UIPanel::Select(GameObject* object) {
  if (object == nullptr) return;
  EventSystem* events = scene().GetSystem<EventSystem>();
  if (events == nullptr) return;
  // The selection passes through null first, so an object that already held it is selected anew.
  events->SetSelectedGameObject(nullptr);
  events->SetSelectedGameObject(object);
}

void UIPanel::Select(Selectable* control) { Select(control != nullptr ? &control->gameObject() : nullptr); }

}  // namespace vellomar
