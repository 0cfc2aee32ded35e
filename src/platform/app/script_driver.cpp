/*
 * Runs scripts line by line through two name-to-function tables, one for commands and one for the
 * kinds of `expect`. RunFile loads the text under a size limit and hands it to RunText, which
 * parses each line, tells the recorder, and dispatches through RunOne. Handlers change the run
 * only through the shared ScriptContext, whose quitRequested ends the loop after the current line.
 * Registration has to come before the run, since a name is looked up when its line executes.
 */
#include "platform/app/script_driver.h"

#include <cstdint>
#include <sstream>
#include <string>

#include "framework/core/bounded_file.h"
#include "framework/core/check.h"
#include "framework/core/log.h"
#include "platform/app/input_recorder.h"
#include "platform/app/script_ads_commands.h"
#include "platform/app/script_clock_commands.h"
#include "platform/app/script_ui_commands.h"
#include "platform/scene/frame_loop.h"

namespace vellomar {

void ScriptContext::RunFrames(int count) {
  // Asks the loop for one frame at a time so that a quit is noticed between frames. The flag then
  // goes to the context even when count is 0, which lets RunText stop after the current command.
  for (int i = 0; i < count && !loop.quitRequested(); ++i) loop.RunFrames(1);
  if (loop.quitRequested()) quitRequested = true;
}

ScriptDriver::ScriptDriver() {
  // `expect` is an ordinary command that looks its first argument up in the second table when it
  // runs, so kinds registered after construction are found too.
  RegisterCommand("expect", "expect <kind> ...",
                  [this](const ScriptCommand& command, ScriptContext& context) {
                    if (command.argumentCount() == 0) return CommandOutcome::Fail("expect needs a kind");
                    const auto found = _expectations.find(command.argument(0));
                    if (found == _expectations.end()) {
                      return CommandOutcome::Fail("unknown expectation \"" + command.argument(0) + "\"");
                    }
                    return found->second.run(command, context);
                  });
  // A later registration overwrites an earlier one of the same name, so the order of these calls
  // decides which handler wins.
  RegisterBuiltInScriptCommands(*this);
  RegisterClockScriptCommands(*this);
  RegisterAdsScriptCommands(*this);
}

void ScriptDriver::RegisterCommand(std::string name, std::string usage, Command command) {
  _commands[std::move(name)] = Entry{std::move(usage), std::move(command)};
}

void ScriptDriver::RegisterExpectation(std::string kind, std::string usage, Command expectation) {
  _expectations[std::move(kind)] = Entry{std::move(usage), std::move(expectation)};
}

std::string ScriptDriver::UsageOf(std::string_view name) const {
  if (const auto found = _commands.find(name); found != _commands.end()) return found->second.usage;
  if (const auto found = _expectations.find(name); found != _expectations.end()) return found->second.usage;
  return {};
}

CommandOutcome ScriptDriver::RunOne(const ScriptCommand& command, ScriptContext& context) const {
  const auto found = _commands.find(command.name());
  if (found == _commands.end()) return CommandOutcome::Fail("unknown command \"" + command.name() + "\"");
  return found->second.run(command, context);
}

ScriptResult ScriptDriver::RunText(std::string_view text, const std::string& fileName,
                                   ScriptContext& context) const {
  std::istringstream lines{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const ParsedScriptLine parsed = ParseScriptLine(line, fileName, number);
    std::string failure;
    if (!parsed.error.empty()) {
      failure = fileName + ":" + std::to_string(number) + ": " + line + ": " + parsed.error;
    } else if (parsed.command) {
      if (context.recorder != nullptr) context.recorder->NoteCommand(*parsed.command);
      const CommandOutcome outcome = RunOne(*parsed.command, context);
      if (!outcome.ok) failure = parsed.command->Where() + ": " + outcome.reason;
    }
    // The extra parentheses keep the comma inside the braces from splitting the macro argument.
    // Failure is tested before quitRequested, so a command that fails while the game is quitting
    // still gives a failed result.
    VM_FAIL_COND_V_MSG(!failure.empty(), (ScriptResult{false, failure}), "Script failed: " + failure);
    if (context.quitRequested) break;
  }
  return {};
}

ScriptResult ScriptDriver::RunFile(const std::filesystem::path& file, ScriptContext& context) const {
  const auto refuse = [&file](const std::string& why) {
    const std::string failure = file.string() + ": " + why;
    Log::Error("Script failed: " + failure);
    return ScriptResult{false, failure};
  };
  const BoundedFileText read = ReadBoundedFile(file, kMaxScriptBytes, "script");
  if (!read.text) return refuse(read.error);
  return RunText(*read.text, file.string(), context);
}

}  // namespace vellomar
