// Script lines as the scripted driver reads them: a file split into lines, each split into
// words. Every command has a name, and writing its words back quoted reads as the same words.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/app/script_command.h"

using namespace vellomar;

namespace {

std::string Quoted(const std::string& word) {
  std::string out = "\"";
  for (const char c : word) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::istringstream lines{std::string(reinterpret_cast<const char*>(data), size)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const ParsedScriptLine parsed = ParseScriptLine(line, "fuzzed.script", number);
    if (!parsed.error.empty() && parsed.command) std::abort();
    if (!parsed.command) continue;
    const ScriptCommand& command = *parsed.command;
    // The driver looks the command up by its first word.
    if (command.words.empty() || command.line != number) std::abort();

    std::string rewritten;
    for (const std::string& word : command.words) rewritten += (rewritten.empty() ? "" : " ") + Quoted(word);
    const ParsedScriptLine again = ParseScriptLine(rewritten, "fuzzed.script", number);
    if (!again.command || again.command->words != command.words) std::abort();
  }
  return 0;
}
