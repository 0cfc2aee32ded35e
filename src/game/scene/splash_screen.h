#pragma once

namespace vellomar {

class Transform;
class UISplash;
class UIStateAsset;

// The splash "Splash", shown while `state` is on (a full screen of the canvas's shared layer):
// the game's name growing in over the backdrop, the tagline below it. Its animation lasts
// `seconds`; then it opens the main menu. Built inactive under `parent`.
UISplash& BuildSplashScreen(Transform& parent, const UIStateAsset& state, float seconds = 2.f);

}  // namespace vellomar
