/*
 * Turns command-line arguments into an Options value or a single message about what is wrong.
 * ParseOptions walks the arguments once, splits off a value given with an equals sign and matches
 * the name in a chain of comparisons; the first error ends the walk through Fail. Single values
 * are checked as they are read, while rules between options wait until the loop is over, so the
 * order of the arguments doesn't matter to them. Usage is separate text, so a new option has to be
 * added in both places.
 */
#include "platform/app/options.h"

#include <limits>

#include "framework/core/parse_number.h"

namespace vellomar {

namespace {

// Cuts at the first x of either case: "540x960" gives 540 and 960. Both sides must lie within the
// limits in Options, so "32x960" is refused because 32 is below 64.
std::optional<std::pair<int, int>> ParseSize(std::string_view text) {
  const size_t cross = text.find_first_of("xX");
  if (cross == std::string_view::npos) return std::nullopt;
  const auto width = ParseNumber<int>(text.substr(0, cross), Options::kMinimumSide, Options::kMaximumSide);
  const auto height = ParseNumber<int>(text.substr(cross + 1), Options::kMinimumSide, Options::kMaximumSide);
  if (!width || !height) return std::nullopt;
  return std::pair{*width, *height};
}

// Upper bound for the world and the level alike.
constexpr int kMaxLevelNumber = 1000000;

// Leaves the options empty, which is how a caller tells an error from a result.
ParsedOptions Fail(std::string error) { return ParsedOptions{std::nullopt, std::move(error)}; }

}  // namespace

// Cuts at the first dash, so "2-13" is world 2, level 13. Numbers start at 1, which rules out
// "0-1".
std::optional<LevelNumber> ParseLevelNumber(std::string_view text) {
  const size_t dash = text.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const auto world = ParseNumber<int>(text.substr(0, dash), 1, kMaxLevelNumber);
  const auto level = ParseNumber<int>(text.substr(dash + 1), 1, kMaxLevelNumber);
  if (!world || !level) return std::nullopt;
  return LevelNumber{*world, *level};
}

// An option given twice keeps its last value, as each assignment replaces the one before.
ParsedOptions ParseOptions(std::span<const std::string_view> arguments) {
  Options options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string_view name = arguments[i];
    std::optional<std::string_view> inlineValue;
    // Only the first equals sign splits, so a value may hold more of them: "--script=a=b" is
    // --script with "a=b". A single-dash argument is never split, so "-h=1" ends up as an unknown
    // option.
    if (const size_t equals = name.find('='); name.starts_with("--") && equals != std::string_view::npos) {
      inlineValue = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    // Even an empty inline value counts as one, so "--headless=" is refused like "--headless=1".
    const auto flag = [&]() -> bool { return !inlineValue.has_value(); };
    // The value of an option: inline, or the next argument.
    const auto value = [&]() -> std::optional<std::string_view> {
      // An inline value, even an empty one, wins over the next argument.
      if (inlineValue) return inlineValue;
      if (i + 1 >= arguments.size()) return std::nullopt;
      // Moving i on keeps the loop from reading the value as an option. Each branch must therefore
      // call value() just once. The argument is taken whatever it looks like: "--script
      // --headless" makes "--headless" the path.
      return arguments[++i];
    };
    const auto missing = [&] { return Fail("option " + std::string(name) + " needs a value"); };

    if (name == "--headless") {
      if (!flag()) return Fail("option --headless takes no value");
      options.headless = true;
    } else if (name == "--help" || name == "-h") {
      // Only noted here; parsing goes on, so a wrong option beside --help still gives an error.
      options.help = true;
    } else if (name == "--version") {
      if (!flag()) return Fail("option --version takes no value");
      options.version = true;
    } else if (name == "--autoplay") {
      if (!flag()) return Fail("option --autoplay takes no value");
      options.autoplay = true;
    } else if (name == "--every-level") {
      if (!flag()) return Fail("option --every-level takes no value");
      options.everyLevel = true;
    } else if (name == "--deeplink") {
      // Kept as text for the deep-link session; only that SDK reads it.
      const auto text = value();
      if (!text) return missing();
      options.deeplink = std::string(*text);
    } else if (name == "--size") {
      const auto text = value();
      if (!text) return missing();
      const auto size = ParseSize(*text);
      if (!size) {
        return Fail("option --size wants WIDTHxHEIGHT, each from " + std::to_string(Options::kMinimumSide) +
                    " to " + std::to_string(Options::kMaximumSide) + ", got \"" + std::string(*text) + "\"");
      }
      options.width = size->first;
      options.height = size->second;
    } else if (name == "--seed") {
      const auto text = value();
      if (!text) return missing();
      // The limit is the full 32-bit range. The message below spells the same number out, so the
      // two must change together.
      const auto seed = ParseNumber<uint32_t>(*text, 0, std::numeric_limits<uint32_t>::max());
      if (!seed)
        return Fail("option --seed wants a whole number from 0 to 4294967295, got \"" + std::string(*text) +
                    "\"");
      options.seed = *seed;
    } else if (name == "--frames") {
      const auto text = value();
      if (!text) return missing();
      // Starts at 1, so "--frames 0" is an error and not a run without frames.
      const auto frames = ParseNumber<int>(*text, 1, std::numeric_limits<int>::max());
      if (!frames)
        return Fail("option --frames wants a positive whole number, got \"" + std::string(*text) + "\"");
      options.frames = *frames;
    } else if (name == "--level") {
      const auto text = value();
      if (!text) return missing();
      const auto level = ParseLevelNumber(*text);
      if (!level)
        return Fail("option --level wants WORLD-LEVEL, two whole numbers from 1 (such as 1-1), got \"" +
                    std::string(*text) + "\"");
      options.level = *level;
    } else if (name == "--safe-area") {
      const auto text = value();
      if (!text) return missing();
      std::string reason;
      // The parser fills in the reason itself; only the option's name is put in front of it.
      const auto insets = ParseSafeAreaInsets(*text, reason);
      if (!insets) return Fail("option --safe-area: " + reason);
      options.safeArea = *insets;
    } else if (name == "--data-dir" || name == "--assets" || name == "--screenshot" || name == "--script" ||
               name == "--record" || name == "--replay") {
      const auto text = value();
      if (!text) return missing();
      // Catches "--script=" and an empty argument before they become a path that is set but names
      // nothing.
      if (text->empty()) return Fail("option " + std::string(name) + " needs a non-empty path");
      const std::filesystem::path path(*text);
      // The last else stands for --screenshot. A name added to the condition above without its own
      // branch here would overwrite that path.
      if (name == "--data-dir")
        options.dataDir = path;
      else if (name == "--assets")
        options.assets = path;
      else if (name == "--script")
        options.script = path;
      else if (name == "--record")
        options.record = path;
      else if (name == "--replay")
        options.replay = path;
      else
        options.screenshot = path;
    } else {
      // Quotes the argument as typed, with any inline value, because name has already been cut at
      // the equals sign.
      return Fail("unknown option \"" + std::string(arguments[i]) + "\"");
    }
  }
  // Checked after the loop so that "--every-level --autoplay" is as good as the reverse.
  if (options.everyLevel && !options.autoplay) return Fail("option --every-level needs --autoplay");
  // A replay brings its own input.
  if (options.replay && options.script) return Fail("option --replay can't be used with --script");
  if (options.replay && options.record) return Fail("option --replay can't be used with --record");
  return ParsedOptions{options, {}};
}

// The default size is written out in the text and has to be kept equal to kDefaultWidth and
// kDefaultHeight by hand.
std::string Usage(std::string_view program) {
  return "Usage: " + std::string(program) +
         " [options]\n"
         "  --headless          run without a window: fixed time step, deterministic\n"
         "  --size WxH          window or screen size in pixels (default 540x960)\n"
         "  --frames N          end the run after N frames\n"
         "  --screenshot FILE   write the last frame as PNG (also headless)\n"
         "  --seed N            seed of the random source\n"
         "  --data-dir DIR      folder of the player's progress and logs\n"
         "  --assets DIR        folder of the game's assets\n"
         "  --script FILE       run a script of commands against the game (docs/scripting.md)\n"
         "  --record FILE       write a replay of the run: its seed, clock and every input\n"
         "  --replay FILE       play a replay back to the same end (its options come along)\n"
         "  --safe-area T,B[,L,R]  simulate a notch: insets in pixels, or fractions below 1\n"
         "  --level W-L         start world W, level L (counted from 1) directly\n"
         "  --autoplay          a bot plays, level after level (also in a window, to watch)\n"
         "  --every-level       with --autoplay: every level in turn, won or lost, from the\n"
         "                      first (or --level) to the last, then over again\n"
         "  --deeplink URL      start as if opened by this deep link (only reported in the log)\n"
         "  --version           show the version and exit\n"
         "  --help              show this text and exit\n"
         "Keys: Escape goes back (or quits where nothing goes back), F11 toggles fullscreen.\n"
         "Environment:\n"
         "  VELLOMAR_DATA_DIR   folder of the player's data when --data-dir is not given\n"
         "                      (else $XDG_DATA_HOME/vellomar, else ~/.local/share/vellomar)\n"
         "  VELLOMAR_NOTIFICATIONS  the reminders' permission: granted, denied or pending:N frames\n"
         "  VELLOMAR_REVIEW     the store's review: ok, fail-request, fail-launch or no-store\n";
}

}  // namespace vellomar
