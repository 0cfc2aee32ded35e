#pragma once

namespace vellomar {

class ScriptDriver;

// `expect opened ADDRESS`: a headless run recorded ADDRESS among the addresses it was asked to
// open (a trailing "*" matches any address that starts with the rest).
void RegisterUrlScriptCommands(ScriptDriver& driver);

}  // namespace vellomar
