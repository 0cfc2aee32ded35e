#pragma once

namespace vellomar {

// The game's track started last.
enum class CurrentAudio { UNINITIALIZED = 0, MAIN_MENU = 1, GAMEPLAY = 2 };

}  // namespace vellomar
