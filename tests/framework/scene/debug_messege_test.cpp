/*
 * Checks, for pairs of current level and message level, whether DebugMessege writes the line and
 * at which log level; the current level is static, so the test ends by restoring it.
 */
#include "framework/scene/debug_messege.h"

#include <gtest/gtest.h>

#include <optional>

#include "framework/core/log.h"

namespace vellomar {
namespace {

TEST(DebugMessegeTest, DropsMessagesAboveTheCurrentLevel) {
  struct Case {
    DebugLevel current;
    DebugLevel message;
    // Empty when the message must be dropped.
    std::optional<LogLevel> written;
  };
  const Case cases[] = {
      {DebugLevel::ERROR, DebugLevel::ERROR, LogLevel::Error},
      {DebugLevel::ERROR, DebugLevel::WARNING, std::nullopt},
      {DebugLevel::ERROR, DebugLevel::INFO, std::nullopt},
      {DebugLevel::WARNING, DebugLevel::WARNING, LogLevel::Warning},
      {DebugLevel::WARNING, DebugLevel::INFO, std::nullopt},
      {DebugLevel::INFO, DebugLevel::INFO, LogLevel::Information},
      {DebugLevel::INFO, DebugLevel::ERROR, LogLevel::Error},
  };
  // Must run before the loop, which changes the level.
  EXPECT_EQ(DebugMessege::CurrentLogLevel, DebugLevel::ERROR);
  for (const Case& c : cases) {
    // A new capture for each row keeps earlier lines out of the count.
    LogCapture log;
    DebugMessege::SetLogLevel(c.current);
    DebugMessege::Log("message", c.message);
    if (c.written) {
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_EQ(log.Lines()[0].level, *c.written);
      EXPECT_EQ(log.Lines()[0].text, "message");
    } else {
      EXPECT_TRUE(log.Lines().empty());
    }
  }
  DebugMessege::SetLogLevel(DebugLevel::ERROR);
}

}  // namespace
}  // namespace vellomar
