// The driver's commands on what comes from outside the game: the clock and the advertisements.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "framework/core/log.h"
#include "platform/app/script_clock_commands.h"
#include "platform/app/script_driver.h"
#include "platform/sdk/ads_desktop_sdk.h"
#include "platform/time/clock.h"
#include "platform/ui/ui_test_scene.h"
#include "support/fake_clock.h"

namespace vellomar {
namespace {

using std::chrono::seconds;

// The sign is required, a missing unit means seconds, and only whole numbers count. The largest
// move is 36500 days, which is 3153600000 seconds and too much for a 32-bit int, hence the LL. One
// day more is refused, as is a number too long for 64 bits.
TEST(ClockMove, ReadsASignANumberAndAUnit) {
  const struct {
    const char* text;
    std::optional<seconds> move;
  } cases[] = {
      {"+1d", seconds{86400}},
      {"+3600", seconds{3600}},
      {"-2h", seconds{-7200}},
      {"+90m", seconds{5400}},
      {"+15s", seconds{15}},
      {"-0", seconds{0}},
      {"+36500d", seconds{36500LL * 86400}},
      {"1d", std::nullopt},
      {"+", std::nullopt},
      {"+d", std::nullopt},
      {"+1w", std::nullopt},
      {"+1.5h", std::nullopt},
      {"+ 1h", std::nullopt},
      {"+36501d", std::nullopt},
      {"+9999999999999999999", std::nullopt},
      {"--1d", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseClockMove(c.text), c.move) << c.text;
}

class OutsideCommandsTest : public ::testing::Test {
 protected:
  // The installed ads SDK and the clock are global, so both are put back for later tests. This
  // body runs before the members are destroyed, so the clock is reset while the fake one still
  // exists.
  ~OutsideCommandsTest() override {
    Ads::Install(nullptr);
    Clock::Reset();
  }
  ScriptResult Run(const std::string& text) {
    ScriptContext context{_ui.scene, _ui.loop};
    return _driver.RunText(text, "test.script", context);
  }

  LogCapture _log;
  FakeClock _clock;
  UiTestScene _ui;
  ScriptDriver _driver;
};

TEST_F(OutsideCommandsTest, ClockMovesWhatTheGameReadsAsNow) {
  const auto before = Clock::UtcNow();
  ASSERT_TRUE(Run("clock +1d\nclock -2h\nclock +3600\n").ok);
  // Moves add up instead of replacing each other: 86400 - 7200 + 3600 leaves the clock 82800
  // seconds ahead.
  EXPECT_EQ(Clock::UtcNow() - before, seconds{86400 - 7200 + 3600});
}

TEST_F(OutsideCommandsTest, ClockRefusesBadMovesNamingTheLine) {
  const struct {
    const char* script;
    const char* failure;
  } cases[] = {
      {"clock tomorrow\n", "test.script:1: clock tomorrow: usage: clock +Nd"},
      {"clock\n", "usage: clock"},
      {"clock +1d +1d\n", "usage: clock"},
      {"clock +36500d\nclock +1s\n",
       "test.script:2: clock +1s: the clock can be moved by at most 36500 days"},
  };
  for (const auto& c : cases) {
    Clock::Reset();
    Clock::SetSource(_clock);
    const ScriptResult result = Run(c.script);
    EXPECT_FALSE(result.ok) << c.script;
    EXPECT_NE(result.failure.find(c.failure), std::string::npos) << result.failure;
  }
}

TEST_F(OutsideCommandsTest, AdsNextQueuesTheStandInsOutcomes) {
  auto owned = std::make_unique<DesktopAdsSdk>();
  // Taken before ownership passes to Ads, since the pointer is empty after the move. The reference
  // holds only while this SDK stays installed.
  DesktopAdsSdk& sdk = *owned;
  Ads::Install(std::move(owned));
  ASSERT_TRUE(Run("ads next unloaded 2\nads next loaded\nads next watched 3\nads next closed-early\n"
                  "ads next display-failure 1000\n")
                  .ok);
  // Loads and shows are queued apart, and a missing count means one: 2 + 1 loads, and 3 + 1 + 1000
  // shows.
  EXPECT_EQ(sdk.QueuedLoadOutcomes(), 3);
  EXPECT_EQ(sdk.QueuedShowOutcomes(), 1004);
}

TEST_F(OutsideCommandsTest, AdsNextRefusesBadArgumentsAndAnotherSdk) {
  Ads::Install(std::make_unique<DesktopAdsSdk>());
  // A count has to be a whole number from 1 to 1000; the test above shows that 1000 itself is
  // accepted.
  const struct {
    const char* script;
    const char* failure;
  } cases[] = {
      {"ads next skipped\n", "test.script:1: ads next skipped: usage: ads next loaded|unloaded|watched"},
      {"ads next watched 0\n", "usage: ads next"},
      {"ads next watched 1001\n", "usage: ads next"},
      {"ads next watched two\n", "usage: ads next"},
      {"ads later watched\n", "usage: ads next"},
      {"ads next\n", "usage: ads next"},
  };
  for (const auto& c : cases) {
    const ScriptResult result = Run(c.script);
    EXPECT_FALSE(result.ok) << c.script;
    EXPECT_NE(result.failure.find(c.failure), std::string::npos) << result.failure;
  }
  // With the desktop SDK gone, a correctly written command still fails, and the reason is the SDK
  // and not the usage.
  Ads::Install(nullptr);
  const ScriptResult inert = Run("ads next watched\n");
  EXPECT_NE(inert.failure.find("not the desktop stand-in's"), std::string::npos) << inert.failure;
}

}  // namespace
}  // namespace vellomar
