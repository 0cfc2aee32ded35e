#pragma once

namespace vellomar {

class ScriptDriver;

// Adds "expect state NAME on|off" to the scripted driver: passes when the UI state of that name
// is (on) or is not (off) active.
void RegisterUIStateScriptCommands(ScriptDriver& driver);

}  // namespace vellomar
