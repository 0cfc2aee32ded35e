/*
 * Runs the UI start-up in Awake in a fixed order: panels register, layers are declared, then the
 * initial states are set. Panels register even without a state service; the other two steps are
 * skipped.
 */
#include "ui_states/ui_canvas.h"

#include "framework/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "ui_states/ui_panel.h"
#include "ui_states/ui_state_service.h"

namespace vellomar {

void UICanvas::Awake() {
  const std::vector<UIPanel*> panels = CanvasRoot == nullptr
                                           ? scene().FindObjectsOfType<UIPanel>(true)
                                           : CanvasRoot->gameObject().GetComponentsInChildren<UIPanel>(true);
  for (UIPanel* panel : panels) {
    if (DebugEnabled) Log::Info("Panel " + panel->gameObject().name() + " registered");
    panel->Register();
  }
  UIStateService* states = ServiceProvider::GetService<UIStateService>();
  if (states == nullptr) return;
  for (const StatePreview& layer : LayeredStates)
    for (const UIStateAsset& state : layer.States) states->RegisterState(state, layer.Layer);
  // Comes after the layer loop, so each layered state's layer is declared before any state is
  // activated.
  for (const UIStateAsset& state : ActiveStates) states->SetState(state, true);
}

}  // namespace vellomar
