#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/ui/safe_area.h"

namespace vellomar {

// What the command line asks of a run.
struct Options {
  static constexpr int DefaultWidth = 540;  // portrait, as on a phone
  static constexpr int DefaultHeight = 960;
  static constexpr int MinimumSide = 64;
  static constexpr int MaximumSide = 8192;

  bool headless = false;
  bool help = false;
  bool version = false;
  int width = DefaultWidth;
  int height = DefaultHeight;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> assets;
  std::optional<std::filesystem::path> screenshot;
  std::optional<uint32_t> seed;
  std::optional<int> frames;                    // end the run after this many frames, as a quit
  std::optional<std::filesystem::path> script;  // run this script instead of playing
  std::optional<SafeAreaInsets> safeArea;       // a simulated notch
  std::optional<std::string> deeplink;          // the link that opened the game, as given
};

struct ParsedOptions {
  std::optional<Options> options;  // none when the command line is wrong
  std::string error;               // what is wrong, naming the option
};

// Arguments without the program name; "--name value" and "--name=value" both work.
ParsedOptions ParseOptions(std::span<const std::string_view> arguments);
std::string Usage(std::string_view program);

}  // namespace vellomar
