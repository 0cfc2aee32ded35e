// A replay file (--replay FILE) as the player hands it over: any text gives either a replay
// or an error naming the file and line. Every input of a replay that reads is written back by
// FormatReplayInput to a text that reads as the same input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/app/replay_file.h"

using namespace vellomar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ParsedReplay parsed = ParseReplay(text, "fuzzed.replay");
  if (parsed.replay.has_value() == !parsed.error.empty()) std::abort();
  if (!parsed.replay) {
    if (!parsed.error.starts_with("fuzzed.replay")) std::abort();
    return 0;
  }
  for (const ReplayInput& input : parsed.replay->inputs) {
    const std::string one = "vellomar-replay 1\nseed 0\nclock 0 0\nsteps fixed\n@" +
                            std::to_string(input.frame) + " " + FormatReplayInput(input) + "\nend " +
                            std::to_string(input.frame) + "\n";
    const ParsedReplay again = ParseReplay(one, "again.replay");
    if (!again.replay || again.replay->inputs.size() != 1 || !(again.replay->inputs[0] == input))
      std::abort();
  }
  return 0;
}
