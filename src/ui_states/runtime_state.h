#pragma once

#include <cstdint>

#include "ui_states/ui_state_asset.h"

namespace vellomar {

// What the state service knows of one state.
struct RuntimeState {
  UIStateAsset Asset;
  bool Active = false;
  int32_t Layer = -1;  // -1: shares no layer
};

}  // namespace vellomar
