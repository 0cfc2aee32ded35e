#include "platform/app/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace vellomar {
namespace {

ParsedOptions Parse(std::vector<std::string_view> arguments) { return ParseOptions(arguments); }

TEST(Options, DefaultsAreAPortraitWindowRunningUntilClosed) {
  const ParsedOptions parsed = Parse({});
  ASSERT_TRUE(parsed.options);
  EXPECT_FALSE(parsed.options->headless);
  EXPECT_EQ(parsed.options->width, 540);
  EXPECT_EQ(parsed.options->height, 960);
  EXPECT_FALSE(parsed.options->frames);
  EXPECT_FALSE(parsed.options->screenshot);
  EXPECT_FALSE(parsed.options->seed);
}

TEST(Options, ValidCommandLines) {
  struct Case {
    std::vector<std::string_view> arguments;
    bool headless;
    int width, height;
    std::optional<int> frames;
    std::optional<uint32_t> seed;
    std::optional<std::filesystem::path> screenshot;
  };
  const std::vector<Case> cases = {
      {{"--headless"}, true, 540, 960, {}, {}, {}},
      {{"--size", "1080x1920"}, false, 1080, 1920, {}, {}, {}},
      {{"--size=1920X1080"}, false, 1920, 1080, {}, {}, {}},
      {{"--size", "64x8192"}, false, 64, 8192, {}, {}, {}},
      {{"--frames", "120", "--headless"}, true, 540, 960, 120, {}, {}},
      {{"--frames=1"}, false, 540, 960, 1, {}, {}},
      {{"--seed", "0"}, false, 540, 960, {}, 0u, {}},
      {{"--seed", "4294967295"}, false, 540, 960, {}, 4294967295u, {}},
      {{"--screenshot", "out/a.png", "--headless", "--frames", "3"}, true, 540, 960, 3, {}, "out/a.png"},
      {{"--screenshot=shot.png", "--size", "100x200", "--size", "300x400"},
       false,
       300,
       400,
       {},
       {},
       "shot.png"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const auto& argument : c.arguments) line += std::string(argument) + " ";
    SCOPED_TRACE(line);
    const ParsedOptions parsed = ParseOptions(c.arguments);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->headless, c.headless);
    EXPECT_EQ(parsed.options->width, c.width);
    EXPECT_EQ(parsed.options->height, c.height);
    EXPECT_EQ(parsed.options->frames, c.frames);
    EXPECT_EQ(parsed.options->seed, c.seed);
    EXPECT_EQ(parsed.options->screenshot, c.screenshot);
  }
}

TEST(Options, ScriptAndSafeAreaAreRead) {
  const ParsedOptions parsed = Parse({"--script", "tests/scripts/a.script", "--safe-area=0.05,34"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->script, std::filesystem::path("tests/scripts/a.script"));
  ASSERT_TRUE(parsed.options->safeArea);
  EXPECT_EQ(*parsed.options->safeArea, (SafeAreaInsets{0.05f, 34.f, 0.f, 0.f}));
  EXPECT_FALSE(Parse({}).options->safeArea);
}

TEST(Options, RecordAndReplayAreRead) {
  const ParsedOptions recording = Parse({"--record", "runs/a.replay", "--script=a.script"});
  ASSERT_TRUE(recording.options) << recording.error;
  EXPECT_EQ(recording.options->record, std::filesystem::path("runs/a.replay"));
  EXPECT_EQ(Parse({"--replay=runs/a.replay"}).options->replay, std::filesystem::path("runs/a.replay"));
}

TEST(Options, DeepLinkIsKeptAsGivenAndVersionIsAFlag) {
  // A link is outside input: kept byte for byte, never taken apart here.
  const ParsedOptions parsed = Parse({"--deeplink", "vellomar://open/../x?a=$(id)", "--version"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->deeplink, "vellomar://open/../x?a=$(id)");
  EXPECT_TRUE(parsed.options->version);
  EXPECT_EQ(Parse({"--deeplink="}).options->deeplink, "");
  EXPECT_FALSE(Parse({}).options->deeplink);
  EXPECT_FALSE(Parse({}).options->version);
}

TEST(Options, LevelIsAPairOfNumbersCountedFromOne) {
  const ParsedOptions parsed = Parse({"--level", "2-15"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->level, (LevelNumber{2, 15}));
  // The platform does not know how many levels the game has.
  EXPECT_EQ(Parse({"--level=9-99"}).options->level, (LevelNumber{9, 99}));
  EXPECT_FALSE(Parse({}).options->level);
}

TEST(Options, PathsAreKeptAsGiven) {
  const ParsedOptions parsed = Parse({"--data-dir", "/tmp/save here", "--assets=../share/vellomar"});
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(parsed.options->dataDir, std::filesystem::path("/tmp/save here"));
  EXPECT_EQ(parsed.options->assets, std::filesystem::path("../share/vellomar"));
  EXPECT_TRUE(Parse({"--help"}).options->help);
  EXPECT_TRUE(Parse({"-h"}).options->help);
  EXPECT_FALSE(parsed.options->autoplay);
  EXPECT_TRUE(Parse({"--headless", "--autoplay"}).options->autoplay);
  EXPECT_FALSE(parsed.options->everyLevel);
  EXPECT_TRUE(Parse({"--every-level", "--autoplay"}).options->everyLevel);
}

TEST(Options, InvalidCommandLinesNameTheOption) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::string_view mentioned;
  };
  const std::vector<Case> cases = {
      {{"--fullscreen"}, "--fullscreen"},
      {{"headless"}, "headless"},
      {{"--size"}, "--size"},
      {{"--size", "540"}, "--size"},
      {{"--size", "540x"}, "--size"},
      {{"--size", "x960"}, "--size"},
      {{"--size", "0x960"}, "--size"},
      {{"--size", "63x960"}, "--size"},
      {{"--size", "540x8193"}, "--size"},
      {{"--size", "-540x960"}, "--size"},
      {{"--size", "540x960x2"}, "--size"},
      {{"--size", "54 0x960"}, "--size"},
      {{"--frames", "0"}, "--frames"},
      {{"--frames", "-3"}, "--frames"},
      {{"--frames", "ten"}, "--frames"},
      {{"--frames", "12abc"}, "--frames"},
      {{"--frames", "99999999999"}, "--frames"},
      {{"--frames"}, "--frames"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "4294967296"}, "--seed"},
      {{"--seed", ""}, "--seed"},
      {{"--screenshot"}, "--screenshot"},
      {{"--screenshot="}, "--screenshot"},
      {{"--data-dir", ""}, "--data-dir"},
      {{"--assets"}, "--assets"},
      {{"--headless=yes"}, "--headless"},
      {{"--autoplay=yes"}, "--autoplay"},
      {{"--every-level"}, "--every-level"},
      {{"--autoplay", "--every-level=1"}, "--every-level"},
      {{"--script"}, "--script"},
      {{"--record="}, "--record"},
      {{"--replay"}, "--replay"},
      {{"--replay", "a.replay", "--script", "a.script"}, "--replay"},
      {{"--record", "b.replay", "--replay", "a.replay"}, "--replay"},
      {{"--safe-area", "44"}, "--safe-area"},
      {{"--safe-area", "a,b"}, "--safe-area"},
      {{"--safe-area"}, "--safe-area"},
      {{"--deeplink"}, "--deeplink"},
      {{"--version=1"}, "--version"},
      {{"--level"}, "--level"},
      {{"--level", "1"}, "--level"},
      {{"--level", "0-1"}, "--level"},
      {{"--level", "1-0"}, "--level"},
      {{"--level", "-1-2"}, "--level"},
      {{"--level", "1-2-3"}, "--level"},
      {{"--level", "a-b"}, "--level"},
      {{"--level", "1 -1"}, "--level"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const auto& argument : c.arguments) line += "[" + std::string(argument) + "] ";
    SCOPED_TRACE(line);
    const ParsedOptions parsed = ParseOptions(c.arguments);
    EXPECT_FALSE(parsed.options);
    EXPECT_NE(parsed.error.find(c.mentioned), std::string::npos) << parsed.error;
  }
}

TEST(Options, UsageListsEveryOption) {
  const std::string usage = Usage("vellomar");
  for (const char* option :
       {"--headless", "--size", "--frames", "--screenshot", "--seed", "--data-dir", "--assets", "--script",
        "--safe-area", "--level", "--autoplay", "--every-level", "--deeplink", "--version", "--help"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace vellomar
