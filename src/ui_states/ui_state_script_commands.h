#pragma once

namespace vellomar {

class ScriptDriver;

// Adds "expect state NAME on|off" to the scripted driver: passes when the UI state of that name
// is (on) or is not (off) active; and "state NAME on|off", which switches it as game code would.
void RegisterUIStateScriptCommands(ScriptDriver& driver);

}  // namespace vellomar
