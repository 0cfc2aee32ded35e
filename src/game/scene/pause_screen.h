#pragma once

namespace vellomar {

class Transform;
class UIPause;

// The pause screen: it has no UI state of its own; its content ("PauseContent") shows exactly
// while the match is paused, with Resume, Restart and GiveUp. Its root stays active and asks for
// the match service when it wakes: build it under a canvas composed inactive, after the scene's
// ball system.
UIPause& BuildPauseScreen(Transform& parent);

}  // namespace vellomar
