#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui_states/ui_state_asset.h"

namespace vellomar {

// One layer declared on the canvas: its states exclude each other.
struct StatePreview {
  std::string LayerName;  // for authors only
  int32_t Layer = 0;
  std::vector<UIStateAsset> States;
};

}  // namespace vellomar
