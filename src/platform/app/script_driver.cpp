#include "platform/app/script_driver.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <system_error>

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "platform/app/script_ads_commands.h"
#include "platform/app/script_clock_commands.h"
#include "platform/app/script_ui_commands.h"
#include "platform/scene/frame_loop.h"

namespace vellomar {

void ScriptContext::RunFrames(int count) {
  for (int i = 0; i < count && !loop.quitRequested(); ++i) loop.RunFrames(1);
  if (loop.quitRequested()) quitRequested = true;
}

ScriptDriver::ScriptDriver() {
  RegisterCommand("expect", "expect <kind> ...",
                  [this](const ScriptCommand& command, ScriptContext& context) {
                    if (command.argumentCount() == 0) return CommandOutcome::Fail("expect needs a kind");
                    const auto found = _expectations.find(command.argument(0));
                    if (found == _expectations.end()) {
                      return CommandOutcome::Fail("unknown expectation \"" + command.argument(0) + "\"");
                    }
                    return found->second.run(command, context);
                  });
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
      const CommandOutcome outcome = RunOne(*parsed.command, context);
      if (!outcome.ok) failure = parsed.command->Where() + ": " + outcome.reason;
    }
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
  // A folder reads as empty and a device as endless: only a file of bounded size is a script.
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (!std::filesystem::exists(status)) return refuse("the script does not exist");
  if (!std::filesystem::is_regular_file(status)) return refuse("the script is not a regular file");
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return refuse("the script cannot be read");
  if (size > kMaxScriptBytes)
    return refuse("the script is " + std::to_string(size) + " bytes, more than the limit of " +
                  std::to_string(kMaxScriptBytes));
  std::ifstream in(file, std::ios::binary);
  if (!in) return refuse("the script cannot be read");
  // At most one byte past the limit, should the file have grown since its size was read.
  std::string text(kMaxScriptBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) return refuse("the script cannot be read");
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxScriptBytes) return refuse("the script grew past the limit while it was read");
  return RunText(text, file.string(), context);
}

}  // namespace vellomar
