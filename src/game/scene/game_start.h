#pragma once

#include <optional>

#include "platform/assets/load_error.h"

namespace vellomar {

class Application;
class ScriptDriver;

// What the game adds to the engine's shell, in the order the program calls it.

// Everything the game reads at start: the content (configuration, strings, sound packs) and
// the build values. The first problem, naming its file and field, or none.
std::optional<LoadError> CheckGameContent();

// The first scene: the awaitable waits' manager, the demonstration world and canvas, the
// desktop stand-ins of the outside services with the components that start them, the
// advertisement overlay over the canvas, and the services that start outside SDKs.
void BuildGameScene(Application& application);

// The game's commands of the scripted driver, beside the built-in ones.
void RegisterGameScriptCommands(ScriptDriver& driver);

}  // namespace vellomar
