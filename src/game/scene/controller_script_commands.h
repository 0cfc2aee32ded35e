#pragma once

namespace vellomar {

class ScriptDriver;

// The scripted controller of the driver: `pad press|hold|release BUTTON`, `pad stick X Y [FRAMES]`
// and the expectation `selected NAME|none` on the UI's current selection.
void RegisterControllerScriptCommands(ScriptDriver& driver);

}  // namespace vellomar
