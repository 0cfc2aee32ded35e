#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "ui_states/state_preview.h"
#include "ui_states/ui_state_asset.h"

namespace vellomar {

// Sets the UI up when created: registers every panel below CanvasRoot (or in the whole scene),
// declares the layers, then activates the initial states. Panels must exist by then; compose the
// canvas object inactive, configure it, and activate it last.
class UICanvas : public Cloneable<UICanvas> {
 public:
  std::vector<StatePreview> LayeredStates;
  std::vector<UIStateAsset> ActiveStates;
  std::vector<UIStateAsset> EditorActiveStates;  // authoring preview; unused at run time
  Transform* CanvasRoot = nullptr;               // null: every panel of the scene
  bool DebugEnabled = false;

  void Awake() override;
};

}  // namespace vellomar
