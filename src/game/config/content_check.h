#pragma once

#include <optional>

#include "platform/assets/load_error.h"

namespace vellomar {

// Loads the game's content and build settings from the current assets root: the first problem
// found, naming its file and field, or none when the game may start. A game that starts on
// broken content would run half-configured, so the program refuses instead.
std::optional<LoadError> CheckContent();

}  // namespace vellomar
