#pragma once

namespace vellomar {

class Scene;

// The demonstration's UI: a canvas with two panels, "PanelA" and "PanelB", shown by the UI
// states "DemoA" and "DemoB" of one layer, each with a title and a button ("ShowPanelB",
// "ShowPanelA") that switches the other panel's state on, with a click sound. Panels follow
// their states within UIPanel::FrameUpdate frames. Scripts drive it (tests/scripts).
void BuildDemoCanvas(Scene& scene);

}  // namespace vellomar
