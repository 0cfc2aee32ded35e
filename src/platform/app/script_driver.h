#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/app/script_command.h"

namespace vellomar {

class FrameLoop;
class InputRecorder;
class Renderer;
class RenderSystem;
class Scene;

// What commands act on: the running game.
struct ScriptContext {
  Scene& scene;
  FrameLoop& loop;
  RenderSystem* renderSystem = nullptr;  // none: the script can take no screenshot
  Renderer* renderer = nullptr;
  bool quitRequested = false;         // set by `quit` (or a command that ends the run)
  InputRecorder* recorder = nullptr;  // told every command before it runs, while recording

  // Runs frames at the fixed step; stops early when the game asked to quit.
  void RunFrames(int count);
};

// The outcome of one command: done, or failed with a reason.
struct CommandOutcome {
  bool ok = true;
  std::string reason;

  static CommandOutcome Done() { return {}; }
  static CommandOutcome Fail(std::string reason) { return {false, std::move(reason)}; }
};

struct ScriptResult {
  bool ok = true;
  std::string failure;  // "file:line: command: reason" of the command that stopped the run
  int exitCode() const { return ok ? 0 : 1; }
};

// Runs line-based scripts against the real game: each line is a command from the table, run
// in order; the first failure (a failed expectation, a bad or unknown command) stops the run.
// The table holds the built-in commands; the game registers its own (game/scene) with
// RegisterCommand and kinds of `expect` with RegisterExpectation before the run.
class ScriptDriver {
 public:
  using Command = std::function<CommandOutcome(const ScriptCommand&, ScriptContext&)>;

  // The built-in commands (see docs/scripting.md) are registered from the start.
  ScriptDriver();

  // Replaces a command of the same name. `usage` is shown when it is used wrongly.
  void RegisterCommand(std::string name, std::string usage, Command command);
  // `expect <kind> ...`: the command gets the whole line; its arguments start after the kind.
  void RegisterExpectation(std::string kind, std::string usage, Command expectation);
  bool HasCommand(std::string_view name) const { return _commands.contains(std::string(name)); }
  bool HasExpectation(std::string_view kind) const { return _expectations.contains(std::string(kind)); }
  // "usage" of a command or an expectation kind; empty when unknown.
  std::string UsageOf(std::string_view name) const;

  // Longer scripts are refused: no script of the game comes near it, and a mistaken path (a
  // log, a device) must not be read whole.
  static constexpr std::size_t kMaxScriptBytes = 1 << 20;

  // Refuses (a failed result naming the file) anything that is not a readable regular file of
  // at most kMaxScriptBytes.
  ScriptResult RunFile(const std::filesystem::path& file, ScriptContext& context) const;
  ScriptResult RunText(std::string_view text, const std::string& fileName, ScriptContext& context) const;

 private:
  struct Entry {
    std::string usage;
    Command run;
  };
  CommandOutcome RunOne(const ScriptCommand& command, ScriptContext& context) const;

  std::map<std::string, Entry, std::less<>> _commands;
  std::map<std::string, Entry, std::less<>> _expectations;
};

}  // namespace vellomar
