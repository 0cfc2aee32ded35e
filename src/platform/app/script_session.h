#pragma once

#include <filesystem>

namespace vellomar {

class Application;
class ScriptDriver;

// Runs `script` against the application's game at the fixed time step (headless or in the
// window, without reading the window's input), then writes --screenshot if asked. Returns the
// process exit code: 0 when the script ran to its end or to `quit`, 1 when a command failed
// (the failure, naming file:line and the command, goes to stderr).
int RunScriptedSession(Application& application, const ScriptDriver& driver,
                       const std::filesystem::path& script);

}  // namespace vellomar
