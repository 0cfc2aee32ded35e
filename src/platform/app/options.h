#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/ui/safe_area.h"

namespace vellomar {

// A level as players count them: world and level numbers from 1. The platform knows no levels:
// whether it exists is the game's to say.
struct LevelNumber {
  int world = 1;
  int level = 1;
  bool operator==(const LevelNumber&) const = default;
};

// What the command line asks of a run.
struct Options {
  static constexpr int kDefaultWidth = 540;  // portrait, as on a phone
  static constexpr int kDefaultHeight = 960;
  static constexpr int kMinimumSide = 64;
  static constexpr int kMaximumSide = 8192;

  bool headless = false;
  bool help = false;
  bool version = false;
  bool autoplay = false;    // a bot plays the game through the player's input
  bool everyLevel = false;  // the bot plays every level in turn and starts over after the last
  int width = kDefaultWidth;
  int height = kDefaultHeight;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> assets;
  std::optional<std::filesystem::path> screenshot;
  std::optional<uint32_t> seed;
  std::optional<int> frames;                    // end the run after this many frames, as a quit
  std::optional<std::filesystem::path> script;  // run this script instead of playing
  std::optional<SafeAreaInsets> safeArea;       // a simulated notch
  std::optional<std::string> deeplink;          // the link that opened the game, as given
  std::optional<LevelNumber> level;             // start this level directly
  std::optional<std::filesystem::path> record;  // write a replay of the run here
  std::optional<std::filesystem::path> replay;  // play this replay back instead of playing
};

struct ParsedOptions {
  std::optional<Options> options;  // none when the command line is wrong
  std::string error;               // what is wrong, naming the option
};

// Arguments without the program name; "--name value" and "--name=value" both work.
ParsedOptions ParseOptions(std::span<const std::string_view> arguments);
// "W-L", two whole numbers from 1; none for anything else.
std::optional<LevelNumber> ParseLevelNumber(std::string_view text);
std::string Usage(std::string_view program);

}  // namespace vellomar
