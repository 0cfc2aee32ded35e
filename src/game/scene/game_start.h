#pragma once

#include <optional>
#include <string>

#include "platform/app/options.h"
#include "platform/assets/load_error.h"

namespace vellomar {

class Application;
class ScriptDriver;
struct PlayScene;

// What the game adds to the engine's shell, in the order the program calls it.

// Everything the game reads at start: the content (configuration, strings, sound packs) and
// the build values. The first problem, naming its file and field, or none.
std::optional<LoadError> CheckGameContent();

// Why a level asked for on the command line can't be played (it does not exist), or none. Reads
// the installed configuration, so it runs after CheckGameContent.
std::optional<std::string> CheckStartLevel(const std::optional<LevelNumber>& level);

// The first scene: the awaitable waits' manager, the desktop stand-ins of the outside services,
// then the play scene with the components that start those services, the advertisement overlay
// over its canvas and the services that start outside SDKs. The game starts on the splash, which
// opens the main menu; with --level that level starts at once instead.
PlayScene BuildGameScene(Application& application);

// Starts a level (numbers from 1); false when it does not exist.
bool StartLevel(const LevelNumber& level);

// The game's commands of the scripted driver, beside the built-in ones.
void RegisterGameScriptCommands(ScriptDriver& driver);

}  // namespace vellomar
