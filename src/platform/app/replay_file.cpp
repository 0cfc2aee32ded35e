/*
 * Turns the text of a replay into a ReplayFile, and single inputs back into text. LoadReplay reads
 * a bounded file and passes it to ParseReplay, which walks it line by line, keeps flags for the
 * items already seen and stops at the first fault. An "@" line goes on to ParseInput, whose word
 * order for each kind must match what FormatReplayInput writes; both share the tables of kind
 * names and window changes. After the last line ParseReplay checks frames, inputs and time steps
 * against each other, and playback relies on those checks.
 */
#include "platform/app/replay_file.h"

#include <array>
#include <charconv>
#include <limits>
#include <utility>

#include "framework/core/bounded_file.h"
#include "framework/core/parse_number.h"

namespace vellomar {

namespace {

constexpr std::string_view kMagic = "vellomar-replay";
// A repeat count of one step line; a longer run is written as several lines.
constexpr int64_t kMaxRepeat = 1'000'000'000;

struct KindName {
  ReplayInputKind kind;
  std::string_view name;
};
// Some names hold a blank, so an input is matched by how it starts, not by its first word. No name
// here is another one followed by a blank, so the order of the entries doesn't decide a match.
constexpr std::array kKindNames{
    KindName{ReplayInputKind::MouseDown, "mouse down"},
    KindName{ReplayInputKind::MouseUp, "mouse up"},
    KindName{ReplayInputKind::MouseMove, "mouse move"},
    KindName{ReplayInputKind::FingerDown, "finger down"},
    KindName{ReplayInputKind::FingerMove, "finger move"},
    KindName{ReplayInputKind::FingerUp, "finger up"},
    KindName{ReplayInputKind::KeyDown, "key down"},
    KindName{ReplayInputKind::KeyUp, "key up"},
    KindName{ReplayInputKind::Window, "window"},
    KindName{ReplayInputKind::Quit, "quit"},
    KindName{ReplayInputKind::PadDown, "pad down"},
    KindName{ReplayInputKind::PadUp, "pad up"},
    KindName{ReplayInputKind::PadStick, "pad stick"},
    KindName{ReplayInputKind::Script, "script"},
};
// The position is the value of ReplayInput::code: "minimise" is 2, as in ReplayWindowChange.
// Playback indexes its table of SDL events with the same number, so all three must keep one order.
constexpr std::array<std::string_view, 5> kWindowChanges{"focus", "blur", "minimise", "restore", "close"};

std::string_view NameOf(ReplayInputKind kind) {
  for (const KindName& entry : kKindNames)
    if (entry.kind == kind) return entry.name;
  // Not a name in the table, so a line written with it is refused on reading as an unknown input.
  return "?";
}

// Splits off the next blank-separated word.
std::string_view NextWord(std::string_view& rest) {
  // Skips leading blanks and cuts at the next one: "  10 20" gives "10" and leaves "20". Just one
  // blank after the word goes with it, so a caller that tests rest.empty() accepts one trailing
  // blank but not two.
  const size_t start = rest.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  rest.remove_prefix(start);
  const size_t end = rest.find(' ');
  const std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  return word;
}

// Takes the next word off `rest` even when it does not read as a number; `out` then keeps its old
// value.
template <class T>
bool ReadWord(std::string_view& rest, T& out) {
  const auto value = ParseNumber<T>(NextWord(rest));
  if (!value) return false;
  out = *value;
  return true;
}

// The input of "what ..." after the frame; an error text when it does not read.
std::optional<ReplayInput> ParseInput(std::string_view text, std::string& error) {
  const KindName* kind = nullptr;
  for (const KindName& entry : kKindNames) {
    // The name must end the text or be followed by a blank, so "windows focus" is not taken for
    // "window". The size test also keeps the index inside the text.
    if (text.starts_with(entry.name) &&
        (text.size() == entry.name.size() || text[entry.name.size()] == ' ')) {
      kind = &entry;
      break;
    }
  }
  if (kind == nullptr) {
    error = "unknown input \"" + std::string(text.substr(0, text.find(' '))) + "\"";
    return std::nullopt;
  }
  ReplayInput input;
  input.kind = kind->kind;
  std::string_view rest = text.substr(kind->name.size());
  bool ok = true;
  switch (input.kind) {
    case ReplayInputKind::MouseDown:
    case ReplayInputKind::MouseUp:
    case ReplayInputKind::MouseMove: {
      int32_t x = 0;
      int32_t y = 0;
      ok = ReadWord(rest, x) && ReadWord(rest, y);
      input.x = static_cast<float>(x);
      input.y = static_cast<float>(y);
      break;
    }
    case ReplayInputKind::FingerDown:
    case ReplayInputKind::FingerMove:
    case ReplayInputKind::FingerUp:
      // SDL gives finger positions as fractions of the window, so these are read as floats where
      // the mouse has whole numbers.
      ok = ReadWord(rest, input.id) && ReadWord(rest, input.x) && ReadWord(rest, input.y);
      break;
    case ReplayInputKind::KeyDown:
    case ReplayInputKind::KeyUp: {
      int32_t repeat = 0;
      // The flag is strictly 0 or 1, the two values FormatReplayInput writes; a 2 makes the input
      // malformed.
      ok = ReadWord(rest, input.code) && ReadWord(rest, input.modifiers) && ReadWord(rest, repeat) &&
           (repeat == 0 || repeat == 1);
      input.repeat = repeat == 1;
      break;
    }
    case ReplayInputKind::Window: {
      const std::string_view change = NextWord(rest);
      ok = false;
      for (size_t i = 0; i < kWindowChanges.size(); ++i) {
        if (kWindowChanges[i] == change) {
          input.code = static_cast<int32_t>(i);
          ok = true;
        }
      }
      break;
    }
    case ReplayInputKind::Quit:
      break;
    case ReplayInputKind::PadDown:
    case ReplayInputKind::PadUp:
      ok = ReadWord(rest, input.code) && input.code >= 0 && ReadWord(rest, input.id);
      break;
    case ReplayInputKind::PadStick:
      ok = ReadWord(rest, input.x) && ReadWord(rest, input.y) && ReadWord(rest, input.id);
      break;
    case ReplayInputKind::Script:
      // The command as written, after the one blank that follows "script".
      if (rest.starts_with(' ')) rest.remove_prefix(1);
      input.text = std::string(rest);
      ok = !input.text.empty();
      // The command has used up the remainder; clearing it keeps its own words from counting as
      // left over below.
      rest = {};
      break;
  }
  // Words left over are an error too: "quit now" is refused, not read as "quit".
  if (!ok || !NextWord(rest).empty()) {
    error = "malformed \"" + std::string(kind->name) + "\" input";
    return std::nullopt;
  }
  return input;
}

}  // namespace

// ApplyReplayOptions copies the fields these options set one by one, so a name added here needs
// its field copied there, or the option is parsed and then dropped.
bool ReplayFile::IsReplayedOption(std::string_view name) {
  return name == "--level" || name == "--size" || name == "--deeplink" || name == "--autoplay" ||
         name == "--every-level";
}

std::string FormatReplayFloat(float value) {
  std::array<char, 32> buffer{};
  // to_chars ignores the locale, so the decimal sign is a point on every machine. The shortest
  // form of a float fits the 32 characters with room to spare.
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return error == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

// Writes the kind's name, then its fields with one blank before each, in the order ParseInput
// reads them: a key down with code 32, no modifiers and no repeat becomes "key down 32 0 0". A new
// field has to go into both switches at the same place.
std::string FormatReplayInput(const ReplayInput& input) {
  std::string text(NameOf(input.kind));
  const auto add = [&text](const std::string& word) { text += ' ' + word; };
  switch (input.kind) {
    case ReplayInputKind::MouseDown:
    case ReplayInputKind::MouseUp:
    case ReplayInputKind::MouseMove:
      // The cast drops a fraction, so 10.7 is written as 10; positions that are already whole read
      // back equal.
      add(std::to_string(static_cast<int32_t>(input.x)));
      add(std::to_string(static_cast<int32_t>(input.y)));
      break;
    case ReplayInputKind::FingerDown:
    case ReplayInputKind::FingerMove:
    case ReplayInputKind::FingerUp:
      add(std::to_string(input.id));
      add(FormatReplayFloat(input.x));
      add(FormatReplayFloat(input.y));
      break;
    case ReplayInputKind::KeyDown:
    case ReplayInputKind::KeyUp:
      add(std::to_string(input.code));
      add(std::to_string(input.modifiers));
      add(input.repeat ? "1" : "0");
      break;
    case ReplayInputKind::Window:
      // at() throws std::out_of_range for a code outside 0 to 4; a negative one turns into a huge
      // index and throws as well.
      add(std::string(kWindowChanges.at(static_cast<size_t>(input.code))));
      break;
    case ReplayInputKind::Quit:
      break;
    case ReplayInputKind::PadDown:
    case ReplayInputKind::PadUp:
      add(std::to_string(input.code));
      add(std::to_string(input.id));
      break;
    case ReplayInputKind::PadStick:
      add(FormatReplayFloat(input.x));
      add(FormatReplayFloat(input.y));
      add(std::to_string(input.id));
      break;
    case ReplayInputKind::Script:
      add(input.text);
      break;
  }
  return text;
}

// The version line comes first and "end" last. Between them "seed", "clock" and "steps" stand once
// each in any order, "option" may repeat, and "step" lines must follow "steps recorded". A second
// "seed" fails its flag test and drops through to the "unexpected line" error.
ParsedReplay ParseReplay(std::string_view text, const std::string& fileName) {
  ReplayFile replay;
  int number = 0;
  std::string error;
  bool seenMagic = false;
  bool seenSeed = false;
  bool seenClock = false;
  bool seenSteps = false;
  bool seenEnd = false;
  // Captures the line number by reference, so a message names the line being read, or the last
  // line for the checks after the loop.
  const auto fail = [&](const std::string& why) {
    return ParsedReplay{std::nullopt, fileName + ":" + std::to_string(number) + ": " + why};
  };
  while (!text.empty()) {
    ++number;
    const size_t newline = text.find('\n');
    if (newline == std::string_view::npos)
      return fail("the last line has no line end; the file was cut short");
    std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline + 1);
    if (seenEnd) return fail("lines after \"end\"");
    if (!seenMagic) {
      // Compares the whole line, so another version number is refused, and so is a file with CR LF
      // line ends, whose CR stays on the line.
      if (line != std::string(kMagic) + " " + std::to_string(ReplayFile::kVersion))
        return fail("not a replay of this game (\"" + std::string(kMagic) + " " +
                    std::to_string(ReplayFile::kVersion) + "\" expected first)");
      seenMagic = true;
      continue;
    }
    std::string_view rest = line;
    const std::string_view word = NextWord(rest);
    if (word.starts_with('@')) {
      const auto frame = ParseNumber<int64_t>(word.substr(1), 0, std::numeric_limits<int64_t>::max());
      if (!frame) return fail("malformed frame \"" + std::string(word) + "\"");
      // Frames may repeat but not go back. Playback walks the inputs with a single index and never
      // looks behind it, and the check against the end looks at the last input alone.
      if (!replay.inputs.empty() && *frame < replay.inputs.back().frame)
        return fail("frame " + std::to_string(*frame) + " comes after frame " +
                    std::to_string(replay.inputs.back().frame));
      auto input = ParseInput(rest, error);
      if (!input) return fail(error);
      input->frame = *frame;
      replay.inputs.push_back(std::move(*input));
    } else if (word == "seed" && !seenSeed) {
      if (!ReadWord(rest, replay.seed) || !rest.empty()) return fail("\"seed N\" wants a whole number");
      seenSeed = true;
    } else if (word == "clock" && !seenClock) {
      if (!ReadWord(rest, replay.clockStartMicroseconds) || !ReadWord(rest, replay.utcOffsetSeconds) ||
          !rest.empty())
        return fail("\"clock MICROSECONDS OFFSET\" wants two whole numbers");
      seenClock = true;
    } else if (word == "option") {
      const std::string_view name = NextWord(rest);
      if (!ReplayFile::IsReplayedOption(name))
        return fail("option \"" + std::string(name) + "\" is not replayed");
      // A flag stands alone; ParseOptions, on replay, says whether the option wants a value.
      replay.options.push_back(std::string(name));
      // The rest of the line stays one argument, blanks included: "option --level 1-1" adds
      // "--level" and "1-1".
      if (!rest.empty()) replay.options.push_back(std::string(rest));
    } else if (word == "steps" && !seenSteps) {
      if (rest != "fixed" && rest != "recorded") return fail("\"steps fixed|recorded\" expected");
      replay.fixedSteps = rest == "fixed";
      seenSteps = true;
    } else if (word == "step" && seenSteps && !replay.fixedSteps) {
      float step = 0.f;
      int64_t count = 1;
      // The count is read only if something follows the step, and stays 1 otherwise: "step
      // 0.016712 3" stands for three frames, "step 0.016712" for one. A further word fails the
      // last test.
      if (!ReadWord(rest, step) || step < 0.f || (!rest.empty() && !ReadWord(rest, count)) || count < 1 ||
          count > kMaxRepeat || !rest.empty())
        return fail("\"step SECONDS [COUNT]\" wants a time step from 0 and a count from 1");
      // Tested before the insert, so that a short line such as "step 0.01 1000000000" is refused
      // instead of asking for about 4 GB of floats. The count is already bounded, so the sum can't
      // overflow.
      if (static_cast<int64_t>(replay.steps.size()) + count > ReplayFile::kMaxFrames)
        return fail("more time steps than a replay may hold");
      replay.steps.insert(replay.steps.end(), static_cast<size_t>(count), step);
    } else if (word == "end") {
      if (!ReadWord(rest, replay.frames) || replay.frames < 0 || replay.frames > ReplayFile::kMaxFrames ||
          !rest.empty())
        return fail("\"end FRAMES\" wants a whole number up to " + std::to_string(ReplayFile::kMaxFrames));
      seenEnd = true;
    } else {
      return fail("unexpected line \"" + std::string(line.substr(0, 40)) + "\"");
    }
  }
  // No line was read, so the message goes without a line number, which would be 0.
  if (!seenMagic) return ParsedReplay{std::nullopt, fileName + ": the replay is empty"};
  if (!seenSeed || !seenClock || !seenSteps)
    return fail("the replay lacks its \"seed\", \"clock\" or \"steps\" line");
  if (!seenEnd) return fail("the replay has no \"end\" line; the file was cut short");
  // The inputs are in frame order, so the last one has the highest frame. With "end 1200" an input
  // at 1200 is still accepted, since it arrived after the last frame ran; 1201 is not.
  if (!replay.inputs.empty() && replay.inputs.back().frame > replay.frames)
    return fail("an input at frame " + std::to_string(replay.inputs.back().frame) + " is past the end");
  // Playback takes steps[frame] for each frame below the end without a check of its own, so there
  // must be exactly one step per frame.
  if (!replay.fixedSteps && static_cast<int64_t>(replay.steps.size()) != replay.frames)
    return fail(std::to_string(replay.steps.size()) + " time steps for " + std::to_string(replay.frames) +
                " frames");
  return ParsedReplay{std::move(replay), {}};
}

ParsedReplay LoadReplay(const std::filesystem::path& file) {
  const BoundedFileText read = ReadBoundedFile(file, ReplayFile::kMaxBytes, "replay");
  if (!read.text) return ParsedReplay{std::nullopt, file.string() + ": " + read.error};
  return ParseReplay(*read.text, file.string());
}

}  // namespace vellomar
