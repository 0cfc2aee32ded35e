#pragma once

namespace vellomar {

class Transform;
class UIPause;

// The pause screen: it has no UI state of its own; its content ("PauseContent") shows exactly
// while the match is paused, with Resume, Restart and GiveUp.
UIPause& BuildPauseScreen(Transform& parent);

}  // namespace vellomar
