// validate-levels: checks the shipped levels for a designer. First the file check (shape, cells,
// drop settings, no breakable block walled in by indestructible ones), then every level asked for
// is played headless by the autoplay bot once per seed. Prints a table per level and the bot's win
// rate; exits 1 when a grid is unreachable or a level reaches no medal within the time limit.
//
//   validate-levels [--seeds N] [--levels all|W-L,W-L,...] [--time-limit SECONDS] [--report DIR]
//
// Level numbers on the command line and in the table count from 1, as the game's --level does.

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/log.h"
#include "game/data/match_result.h"
#include "support/bot_match.h"
#include "support/game_harness.h"

// Runs a pipeline held together by Main: the command line becomes a Settings, an external script
// judges the level files, and then each chosen level is played once per seed. Every match yields a
// Run; the runs of one level form a LevelRuns, which feeds the printed table, the totals and the
// optional HTML page. One flag, ok, gathers the file check, the medal check and the report into
// the exit status, so a failure in one does not stop the others. The asset root is set before the
// content check, and both come before the first match.
extern char** environ;

namespace vellomar {
namespace {

// ParseArguments fills these in; options left out keep the defaults. An empty level list lasts
// only while parsing, since it is replaced by the shipped levels before the settings are returned.
struct Settings {
  int seeds = 3;
  std::vector<LevelNumber> levels;  // empty: every level of assets/
  int timeLimitSeconds = 600;
  std::optional<std::filesystem::path> report;
};

// One match played by the bot, with the seed it was played with.
struct Run : BotMatch {
  // Not part of what PlayOut returns, so Play sets it separately after copying the match result
  // in.
  uint32_t seed = 0;
};

struct LevelRuns {
  LevelNumber level;
  std::vector<Run> runs;
  // One winning seed is enough for the level to pass. The comparison relies on MatchResult being
  // ordered so that every medal ranks at or above WonBronze. A level with no runs has no medal.
  bool reachedMedal() const {
    return std::any_of(runs.begin(), runs.end(),
                       [](const Run& r) { return r.result >= MatchResult::WonBronze; });
  }
};

// Best to worst, the order in which both the bar chart and the closing summary show the outcomes.
// MedalChart sizes its picture for exactly five bars, so a new entry here needs a wider chart
// there.
constexpr std::array<MatchResult, 5> kOutcomes = {MatchResult::WonGold, MatchResult::WonSilver,
                                                  MatchResult::WonBronze, MatchResult::Lost,
                                                  MatchResult::NotPlayed};

// Fill colours for the chart bars. NotPlayed leaves the switch and takes the grey after it, as
// would any value without a case.
const char* OutcomeColour(MatchResult result) {
  switch (result) {
    case MatchResult::WonGold:
      return "#d4af37";
    case MatchResult::WonSilver:
      return "#a8a9ad";
    case MatchResult::WonBronze:
      return "#b87333";
    case MatchResult::Lost:
      return "#c0392b";
    case MatchResult::NotPlayed:
      break;
  }
  return "#555555";
}

// Gives "1-7" for world 1, level 7. The report also builds its picture file names from this text.
std::string LevelName(LevelNumber level) {
  return std::to_string(level.world) + "-" + std::to_string(level.level);
}

// The level a file of the shipped content is named for: "W1_L07.json" is world 1, level 7; any
// other name is none.
std::optional<LevelNumber> LevelOfFile(std::string_view file) {
  // Reads the digits after `prefix` at the front of `file` and moves past them.
  const auto number = [&file](std::string_view prefix) -> std::optional<int> {
    if (!file.starts_with(prefix)) return std::nullopt;
    file.remove_prefix(prefix.size());
    // The digit test comes first because from_chars would accept a minus sign, and "W-1_L07.json"
    // must not count as a level.
    if (file.empty() || file.front() < '0' || file.front() > '9') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(file.data(), file.data() + file.size(), value);
    // A run of digits too long for an int ends up here and makes the name no level.
    if (error != std::errc()) return std::nullopt;
    // Leaves only the unread rest in the view, so the next call continues from there:
    // "W1_L07.json" becomes "_L07.json" after the world and ".json" after the level.
    file.remove_prefix(static_cast<size_t>(end - file.data()));
    return value;
  };
  const std::optional<int> world = number("W");
  if (!world) return std::nullopt;
  const std::optional<int> level = number("_L");
  // The rest must equal the extension exactly, so "W1_L07.json.bak" is refused.
  if (!level || file != ".json") return std::nullopt;
  return LevelNumber{*world, *level};
}

// Every level file of the shipped content, in world then level order.
std::vector<LevelNumber> ShippedLevels() {
  std::vector<LevelNumber> levels;
  const std::filesystem::path folder = std::filesystem::path(VELLOMAR_SOURCE_ASSETS) / "config" / "levels";
  std::error_code error;
  // With the error code passed, a folder that cannot be opened gives an empty range instead of an
  // exception, and the list stays empty.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (const auto level = LevelOfFile(entry.path().filename().string())) levels.push_back(*level);
  }
  // Directory order is unspecified. Comparing numbers rather than names puts level 10 after level
  // 2.
  std::sort(levels.begin(), levels.end(), [](const LevelNumber& a, const LevelNumber& b) {
    return a.world != b.world ? a.world < b.world : a.level < b.level;
  });
  return levels;
}

// Accepts digits only, so signs, spaces and fractions are refused. The limit of six digits keeps
// the value at 999999 or below, which std::stoi can always convert; "007" gives 7 and "000" gives
// nothing.
std::optional<int> PositiveNumber(std::string_view text) {
  if (text.empty() || text.size() > 6 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const int value = std::stoi(std::string(text));
  return value > 0 ? std::optional<int>(value) : std::nullopt;
}

// Reads the command line; nullopt (with the reason printed) on anything it does not know.
std::optional<Settings> ParseArguments(int argc, char** argv) {
  Settings settings;
  // Read once up front, because it both validates the --levels items and serves as the default
  // list.
  const std::vector<LevelNumber> shipped = ShippedLevels();
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    // Every option takes a value, so a last argument standing alone is refused before its name is
    // even looked at.
    if (i + 1 >= argc) {
      std::fprintf(stderr, "validate-levels: %s needs a value\n", argv[i]);
      return std::nullopt;
    }
    // Steps onto the value, so from here on argv[i] is the value and argv[i - 1] the option; the
    // messages below depend on that.
    const std::string_view value = argv[++i];
    if (option == "--seeds" || option == "--time-limit") {
      const auto number = PositiveNumber(value);
      if (!number) {
        std::fprintf(stderr, "validate-levels: %s expects a whole number above 0, got '%s'\n", argv[i - 1],
                     argv[i]);
        return std::nullopt;
      }
      (option == "--seeds" ? settings.seeds : settings.timeLimitSeconds) = *number;
    } else if (option == "--levels") {
      // A later --levels replaces an earlier one instead of adding to it. "all" just leaves the
      // list empty, to be filled after the loop.
      settings.levels.clear();
      if (value == "all") continue;
      size_t start = 0;
      // For "1-1,1-2" the first item ends at 3 and start becomes 4; the second ends at the size,
      // 7, and start becomes 8, which ends the loop. With <= rather than <, the empty item after a
      // trailing comma is still checked instead of silently dropped.
      while (start <= value.size()) {
        const size_t end = std::min(value.find(',', start), value.size());
        const std::string_view item = value.substr(start, end - start);
        const auto level = ParseLevelNumber(item);
        if (!level || std::find(shipped.begin(), shipped.end(), *level) == shipped.end()) {
          // The item is a slice of the argument and has no terminator of its own, so its length is
          // passed along with it.
          std::fprintf(stderr, "validate-levels: no level '%.*s' in assets (W-L, counting from 1)\n",
                       static_cast<int>(item.size()), item.data());
          return std::nullopt;
        }
        // Levels keep the order given, and one named twice is played twice.
        settings.levels.push_back(*level);
        start = end + 1;
      }
    } else if (option == "--report") {
      settings.report = std::filesystem::path(value);
    } else {
      std::fprintf(stderr, "validate-levels: unknown option '%s'\n", argv[i - 1]);
      return std::nullopt;
    }
  }
  if (settings.levels.empty()) settings.levels = shipped;
  return settings;
}

// The reachability and file check of tools/levels (exit code 0: every level file is sound).
bool FilesAreSound() {
  const std::string python = VELLOMAR_PYTHON;
  const std::string script = VELLOMAR_REACHABILITY_CHECK;
  const std::string config = std::string(VELLOMAR_SOURCE_ASSETS) + "/config";
  // posix_spawn wants an array of non-const pointers ended by a null one, hence the casts. The
  // strings they point into must stay alive until the call returns.
  std::array<char*, 4> args = {const_cast<char*>(python.c_str()), const_cast<char*>(script.c_str()),
                               const_cast<char*>(config.c_str()), nullptr};
  pid_t child = 0;
  // The result is an error number, with 0 for success. The interpreter is taken as a path, without
  // a search through PATH, and the child inherits this program's output streams.
  if (posix_spawn(&child, python.c_str(), nullptr, nullptr, args.data(), environ) != 0) {
    std::fprintf(stderr, "validate-levels: could not run %s\n", python.c_str());
    return false;
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  // A child ended by a signal has no exit code and counts as a failed check.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Shared by the bot's matches and the report pictures. The size is set only when drawing;
// otherwise the harness keeps its own default.
GameHarness::Settings Harness(LevelNumber level, uint32_t seed, bool autoplay, bool draws) {
  GameHarness::Settings settings;
  if (draws) {
    // A third of the phone's size keeps the page light (75 pictures) and the grid readable.
    settings.width = 360;
    settings.height = 640;
  }
  settings.level = level;
  settings.seed = seed;
  settings.autoplay = autoplay;
  settings.draws = draws;
  return settings;
}

Run Play(LevelNumber level, uint32_t seed, int maxFrames) {
  GameHarness game(Harness(level, seed, true, false));
  Run run;
  // Assigns only the BotMatch part of the run, leaving the seed to the next line.
  static_cast<BotMatch&>(run) = PlayOut(game, maxFrames);
  run.seed = seed;
  return run;
}

// Frames are turned into seconds at 60 to the second, the same rate Main uses for the time limit:
// 5400 frames print as 90.0.
void PrintLevel(const LevelRuns& level) {
  std::printf("level %s%s\n  seed  medal       seconds  destroyed  peak balls\n",
              LevelName(level.level).c_str(),
              level.reachedMedal() ? "" : "  FAILS: no medal within the time limit");
  for (const Run& run : level.runs)
    std::printf("  %-5u %-10s %8.1f  %9d  %10d\n", run.seed, MedalName(run.result),
                static_cast<double>(run.frames) / 60.0, run.destroyed, run.peakBalls);
}

int Count(const std::vector<Run>& runs, MatchResult result) {
  return static_cast<int>(
      std::count_if(runs.begin(), runs.end(), [&](const Run& r) { return r.result == result; }));
}

// The medals of a level's runs as a small bar chart (one bar per outcome, height by count).
std::string MedalChart(const std::vector<Run>& runs) {
  // Each outcome gets a column 22 wide, of which the bar fills 18. Five columns and a margin of 4
  // on either side make the picture 118 wide; the 16 below the bars hold the counts.
  constexpr int kBar = 22;
  constexpr int kHeight = 60;
  std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(kBar * 5 + 8) +
                    "' height='" + std::to_string(kHeight + 16) + "'>";
  int x = 4;
  for (const MatchResult outcome : kOutcomes) {
    const int count = Count(runs, outcome);
    // The share of runs scaled to the full height, rounded down: 2 of 3 runs give 2 * 60 / 3 = 40.
    // Without runs the division is skipped. As y grows downwards in SVG, the bar starts at 60 - 40
    // = 20 to stand on the baseline.
    const int height = runs.empty() ? 0 : count * kHeight / static_cast<int>(runs.size());
    svg += "<rect x='" + std::to_string(x) + "' y='" + std::to_string(kHeight - height) + "' width='" +
           std::to_string(kBar - 4) + "' height='" + std::to_string(height) + "' fill='" +
           OutcomeColour(outcome) + "'><title>" + MedalName(outcome) + ": " + std::to_string(count) +
           "</title></rect>";
    svg += "<text x='" + std::to_string(x + (kBar - 4) / 2) + "' y='" + std::to_string(kHeight + 13) +
           "' font-size='11' text-anchor='middle'>" + std::to_string(count) + "</text>";
    x += kBar;
  }
  return svg + "</svg>";
}

// The level as it stands at its start, drawn by the game's own software target.
bool DrawLevel(LevelNumber level, const std::filesystem::path& file) {
  // The bot is off, so the picture shows the level and not a match in progress.
  GameHarness game(Harness(level, 1, false, true));
  game.Frames(2);
  return game.Screenshot(file);
}

bool WriteReport(const std::filesystem::path& folder, const std::vector<LevelRuns>& levels,
                 const Settings& settings) {
  // A folder that already exists is no error, so a report can be written over an earlier one.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  VM_FAIL_COND_V_MSG(error, false, "validate-levels: cannot create " + folder.string());
  std::ofstream page(folder / "index.html");
  VM_FAIL_COND_V_MSG(!page, false, "validate-levels: cannot write " + (folder / "index.html").string());
  page << "<!DOCTYPE html><html><head><meta charset='utf-8'><title>Vellomar levels</title><style>"
          "body{font-family:sans-serif;background:#f4f4f4}.level{display:flex;gap:16px;background:#fff;"
          "margin:8px;padding:8px;border-radius:6px}.level.fails{outline:3px solid #c0392b}img{height:240px}"
          "table{border-collapse:collapse}td,th{padding:2px 8px;text-align:right}</style></head><body>"
       << "<h1>Levels played by the bot</h1><p>" << settings.seeds << " seed(s) per level, time limit "
       << settings.timeLimitSeconds << " simulated seconds. Gold, silver, bronze, lost, unfinished.</p>";
  bool drawn = true;
  for (const LevelRuns& level : levels) {
    const std::string name = LevelName(level.level);
    const std::string picture = "level_" + name + ".png";
    // DrawLevel stands on the left of && so that it runs for every level, even after an earlier
    // picture has failed. The failure is reported only once the page is complete.
    drawn = DrawLevel(level.level, folder / picture) && drawn;
    page << "<div class='level" << (level.reachedMedal() ? "" : " fails") << "'><img src='" << picture
         << "' alt='level " << name << "'><div><h2>" << name << (level.reachedMedal() ? "" : " (no medal)")
         << "</h2><table><tr><th>seed</th><th>medal</th><th>seconds</th><th>destroyed</th><th>peak "
            "balls</th></tr>";
    for (const Run& run : level.runs) {
      char seconds[16];
      std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(run.frames) / 60.0);
      page << "<tr><td>" << run.seed << "</td><td>" << MedalName(run.result) << "</td><td>" << seconds
           << "</td><td>" << run.destroyed << "</td><td>" << run.peakBalls << "</td></tr>";
    }
    page << "</table>" << MedalChart(level.runs) << "</div></div>";
  }
  page << "</body></html>\n";
  VM_FAIL_COND_V_MSG(!drawn, false, "validate-levels: a level picture could not be drawn");
  return static_cast<bool>(page);
}

constexpr const char* kUsage =
    "usage: validate-levels [--seeds N] [--levels all|W-L,W-L,...] [--time-limit SECONDS] [--report DIR]\n";

int Main(int argc, char** argv) {
  // Handled ahead of ParseArguments, which would refuse a lone --help for lacking a value. Here
  // the usage goes to stdout with status 0; after a bad command line it goes to stderr with status
  // 2.
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::printf("%s", kUsage);
    return 0;
  }
  const auto settings = ParseArguments(argc, argv);
  if (!settings) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  // The child writes to the same stdout, so text still buffered here would otherwise appear after
  // its output.
  std::fflush(stdout);
  bool ok = FilesAreSound();
  // Each match logs its start and end; only what went wrong belongs beside the table.
  Log::SetEchoToStderr(false);
  // Takes the place of the echo switched off above: every level except Information still reaches
  // stderr.
  Log::AddSink([](LogLevel level, std::string_view message) {
    if (level != LogLevel::Information) Log::Print(stderr, level, message);
  });
  if (!ok) std::printf("the level files fail the check above (unreachable blocks or bad fields)\n");
  Assets::SetRoot(VELLOMAR_SOURCE_ASSETS);
  // Unlike a failed file check, this ends the run at once, before any match is played.
  if (const auto problem = CheckGameContent()) {
    std::fprintf(stderr, "validate-levels: the shipped content does not load: %s\n", problem->Text().c_str());
    return 1;
  }
  std::vector<LevelRuns> levels;
  std::vector<Run> all;
  for (const LevelNumber level : settings->levels) {
    LevelRuns played{level, {}};
    // Seeds run from 1 to N, so the default plays 1, 2 and 3, and a larger --seeds keeps those and
    // adds more. The limit becomes frames: 600 seconds are 36000, and even 999999 seconds times 60
    // still fit an int.
    for (int seed = 1; seed <= settings->seeds; ++seed)
      played.runs.push_back(Play(level, static_cast<uint32_t>(seed), settings->timeLimitSeconds * 60));
    PrintLevel(played);
    ok = ok && played.reachedMedal();
    // The runs are copied into the overall list before the level is moved away below; the other
    // way round there would be nothing left to copy.
    all.insert(all.end(), played.runs.begin(), played.runs.end());
    levels.push_back(std::move(played));
  }
  // Counts levels, whereas the medal total below counts single runs: a level that wins with one
  // seed of three is not failing, yet adds only one medal.
  const int failing = static_cast<int>(
      std::count_if(levels.begin(), levels.end(), [](const LevelRuns& l) { return !l.reachedMedal(); }));
  std::printf("\nwin rate over %zu runs (%zu levels x %d seeds):", all.size(), levels.size(),
              settings->seeds);
  int medals = 0;
  for (const MatchResult outcome : kOutcomes) {
    const int count = Count(all, outcome);
    if (outcome >= MatchResult::WonBronze) medals += count;
    std::printf(" %s %d (%.1f%%)", MedalName(outcome), count,
                all.empty() ? 0.0 : 100.0 * count / static_cast<double>(all.size()));
  }
  std::printf("\nbronze or better: %d of %zu runs (%.1f%%); levels without a medal: %d\n", medals, all.size(),
              all.empty() ? 0.0 : 100.0 * medals / static_cast<double>(all.size()), failing);
  // The page is written even when levels have failed, and failing to write it is enough to turn
  // the exit status to 1.
  if (settings->report) {
    if (WriteReport(*settings->report, levels, *settings))
      std::printf("report: %s\n", (*settings->report / "index.html").string().c_str());
    else
      ok = false;
  }
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace vellomar

int main(int argc, char** argv) { return vellomar::Main(argc, argv); }
