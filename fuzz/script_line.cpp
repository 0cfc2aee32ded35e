// Script lines as the scripted driver reads them: a file split into lines, each split into
// words. Every command has a name, and writing its words back quoted reads as the same words.
// Each line then runs through the real driver and its built-in commands on an empty scene whose
// loop is stopped, so every command reads its arguments and acts, but no frame runs: a script
// may ask for any number of frames, and running them is not reading.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "framework/core/log.h"
#include "platform/app/script_command.h"
#include "platform/app/script_driver.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"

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

struct Driven {
  Driven() {
    Log::SetEchoToStderr(false);
    loop.Quit();
  }
  Scene scene;
  FrameLoop loop{scene};
  ScriptDriver driver;
};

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

    static Driven driven;
    ScriptContext context{driven.scene, driven.loop};
    const ScriptResult result = driven.driver.RunText(line, "fuzzed.script", context);
    if (!result.ok && !result.failure.starts_with("fuzzed.script:1: ")) std::abort();
  }
  return 0;
}
