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
  static constexpr int kDefaultWidth = 540;  // portrait, as on a phone
  static constexpr int kDefaultHeight = 960;
  static constexpr int kMinimumSide = 64;
  static constexpr int kMaximumSide = 8192;

  bool headless = false;
  bool help = false;
  int width = kDefaultWidth;
  int height = kDefaultHeight;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> assets;
  std::optional<std::filesystem::path> screenshot;
  std::optional<uint32_t> seed;
  std::optional<int> frames;                    // end the run after this many frames, as a quit
  std::optional<std::filesystem::path> script;  // run this script instead of playing
  std::optional<SafeAreaInsets> safeArea;       // a simulated notch
};

struct ParsedOptions {
  std::optional<Options> options;  // none when the command line is wrong
  std::string error;               // what is wrong, naming the option
};

// Arguments without the program name; "--name value" and "--name=value" both work.
ParsedOptions ParseOptions(std::span<const std::string_view> arguments);
std::string Usage(std::string_view program);

}  // namespace vellomar
