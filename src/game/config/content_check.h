#pragma once

#include <optional>

#include "platform/assets/load_error.h"

namespace vellomar {

// Checks the content the game reads at start from the current assets root: the configuration
// (config/GlobalConfig.json and the rewards, worlds and levels it names), every language's
// string table (strings/<code>.json) and the sound packs (config/SoundPacks.json, each clip
// a sound file). The first problem found, naming its file and field, or none when the game may
// start. A game that starts on broken content would run half-configured, so the program refuses
// instead. The checked configuration is installed as the shared one.
std::optional<LoadError> CheckContent();

}  // namespace vellomar
