#pragma once

#include <filesystem>

namespace vellomar {

class Scene;

// The demonstration's UI: a canvas with two panels, "PanelA" and "PanelB", each with a title
// and a button ("ShowPanelB", "ShowPanelA") that shows the other panel with a click sound.
// Scripts drive it (tests/scripts).
void BuildDemoCanvas(Scene& scene, const std::filesystem::path& assetRoot);

}  // namespace vellomar
