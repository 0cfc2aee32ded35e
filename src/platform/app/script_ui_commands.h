#pragma once

namespace vellomar {

class ScriptDriver;

// The commands every run has: frames and seconds, pointer input and clicks through the event
// system, keys, expectations on objects, labels and sounds, screenshots, quit.
void RegisterBuiltInScriptCommands(ScriptDriver& driver);

}  // namespace vellomar
