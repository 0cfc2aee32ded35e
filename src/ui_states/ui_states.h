#pragma once

#include <vector>

#include "ui_states/state_preview.h"
#include "ui_states/ui_state_asset.h"

namespace vellomar {

// The game's UI states by role, for the services that switch screens. Each entry starts as the
// state of its own name; UIStateInitializer replaces it with the scene's configured asset.
struct UIStates {
  static inline UIStateAsset Menu{"Menu"};
  static inline UIStateAsset Game{"Game"};
  static inline UIStateAsset End{"End"};
  static inline UIStateAsset LevelSelect{"LevelSelect"};
  static inline UIStateAsset RewardPopUp{"RewardPopUp"};
  static inline UIStateAsset Shop{"Shop"};
  static inline UIStateAsset ShopPopup{"ShopPopup"};
  static inline UIStateAsset Tutorial{"Tutorial"};
  static inline UIStateAsset RatePopup{"RatePopup"};
  static inline UIStateAsset Revive{"Revive"};
  static inline UIStateAsset DailyRewards{"DailyRewards"};

  // The full screens replace each other, so they share layer 0; popups and the tutorial
  // overlay stand alone.
  static std::vector<StatePreview> DefaultLayers();
};

}  // namespace vellomar
