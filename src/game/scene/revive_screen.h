#pragma once

namespace vellomar {

class Transform;
class UIRevive;

// The revive screen of a lost level, shown with the UI state Revive: a countdown bar
// ("ReviveCountdown", five seconds), "ReviveButton" (three lives for a rewarded advertisement)
// and "SkipButton" (the level again from scratch).
UIRevive& BuildReviveScreen(Transform& parent);

}  // namespace vellomar
