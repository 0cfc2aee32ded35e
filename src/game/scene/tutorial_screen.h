#pragma once

namespace vellomar {

class Transform;
class UIInGameTutorial;

// The overlay of the first match, shown with the UI state Tutorial: a hint over the play area
// that lets the drag through to the gameplay screen below.
UIInGameTutorial& BuildTutorialScreen(Transform& parent);

}  // namespace vellomar
