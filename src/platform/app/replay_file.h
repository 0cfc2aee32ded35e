#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellomar {

// One outside input of a recorded run, taken where it entered: a window event (in window
// coordinates, as SDL gives them), a controller's button or stick, or a command of a script.
enum class ReplayInputKind : uint8_t {
  MouseDown,
  MouseUp,
  MouseMove,
  FingerDown,
  FingerMove,
  FingerUp,
  KeyDown,
  KeyUp,
  Window,  // `code` is a ReplayWindowChange
  Quit,
  PadDown,
  PadUp,
  PadStick,
  Script,
};

enum class ReplayWindowChange : uint8_t { Focus, Blur, Minimise, Restore, Close };

struct ReplayInput {
  int64_t frame = 0;  // frames run before it arrived, counted from the start of the recording
  ReplayInputKind kind = ReplayInputKind::Quit;
  float x = 0.f;  // a position (mouse: whole window units) or a stick
  float y = 0.f;
  int64_t id = 0;    // the finger, or the controller
  int32_t code = 0;  // the key, button or window change
  int32_t modifiers = 0;
  bool repeat = false;
  std::string text;  // the script's command line
  bool operator==(const ReplayInput&) const = default;
};

// A recorded run: what it started from and every input it received. The text form is one item
// a line ("@FRAME what ..." for an input), so that it is small, diffable and stable:
//
//   vellomar-replay 1
//   seed 7
//   clock 1766559021000000 3600     the UTC start in microseconds, the local offset in seconds
//   option --level 1-1              command-line options that shape the run
//   steps fixed|recorded            headless and scripted runs step at the fixed rate
//   @0 script click Play
//   step 0.016712 3                 a window's time steps, with a repeat count
//   end 1200                        frames run; a file without it was cut short
struct ReplayFile {
  static constexpr int kVersion = 1;
  // A replay longer than this is refused: an hour of a window's play stays far below it.
  static constexpr std::size_t kMaxBytes = 64u << 20;
  // Frames of a replay at most: a day of play at 120 frames a second.
  static constexpr int64_t kMaxFrames = 24 * 3600 * 120;
  // Options a replay may set; anything else (paths, --frames) belongs to the command line.
  static bool IsReplayedOption(std::string_view name);

  uint32_t seed = 0;
  int64_t clockStartMicroseconds = 0;
  int64_t utcOffsetSeconds = 0;
  std::vector<std::string> options;  // the words of "--name [value]" lines, as arguments
  bool fixedSteps = true;
  std::vector<float> steps;  // one per frame, when not fixed
  std::vector<ReplayInput> inputs;
  int64_t frames = 0;
};

// "what ..." of an input, without its frame; the parse reads it back to an equal input.
std::string FormatReplayInput(const ReplayInput& input);
// The shortest text that reads back to the same float.
std::string FormatReplayFloat(float value);

struct ParsedReplay {
  std::optional<ReplayFile> replay;
  std::string error;  // "FILE:LINE: what is wrong", or about the file as a whole
};

ParsedReplay ParseReplay(std::string_view text, const std::string& fileName);
// Refuses anything that is not a readable regular file of at most kMaxBytes.
ParsedReplay LoadReplay(const std::filesystem::path& file);

}  // namespace vellomar
