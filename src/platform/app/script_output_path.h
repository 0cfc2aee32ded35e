#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vellomar {

// Where a file named by a script line (a screenshot, a dump) is written, or why it may not be.
struct ScriptOutputPath {
  std::filesystem::path path;  // empty when refused
  std::string error;
};

// A script (or a replay that repeats its commands) comes from outside as often as from the
// person running the game, so what it names stays inside the folder the game runs from: a
// relative path without "..", that no symbolic link leads out of, and that is a regular file
// when it exists already. Paths of the person running the game come as options (--screenshot).
ScriptOutputPath ResolveScriptOutput(std::string_view written);

}  // namespace vellomar
