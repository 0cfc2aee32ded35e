/*
 * Lists the default layers from the UIStates entries as they stand when called.
 */
#include "ui_states/ui_states.h"

namespace vellomar {

std::vector<StatePreview> UIStates::DefaultLayers() {
  return {StatePreview{"Screens", 0, {Menu, LevelSelect, Game, End, Revive, Shop}}};
}

}  // namespace vellomar
