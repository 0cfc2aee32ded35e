#pragma once

namespace vellomar {

class ScriptDriver;

// `expect save PATH VALUE` (a field of the live save by its schema path, see
// game/data/save_field_path.h) and `dump FILE` (the match, the active UI states, the clock, the
// advertisement stand-in and the save as JSON, in a file).
void RegisterSaveScriptCommands(ScriptDriver& driver);

}  // namespace vellomar
