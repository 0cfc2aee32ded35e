/*
 * Checks the capture of log lines and the escaping that keeps one message on one line. Nested
 * captures both receive a line written while they live, and a capture stops recording at the end
 * of its scope.
 */
#include "framework/core/log.h"

#include <gtest/gtest.h>

#include <string>

namespace vellomar {
namespace {

TEST(LogTest, CaptureRecordsLinesWithTheirLevelAndStopsWhenGone) {
  LogCapture outer;
  {
    LogCapture capture;
    Log::Info("hello");
    Log::Warning("careful");
    Log::Error("broken save");
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "broken"));
    EXPECT_FALSE(capture.Contains(LogLevel::Information, "broken"));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
  }
  Log::Info("after");
  // Three lines came from the inner scope and one was written after it.
  EXPECT_EQ(outer.Lines().size(), 4u);
  EXPECT_EQ(outer.Lines().back().text, "after");
}

TEST(LogTest, ControlCharactersFromOutsideCannotStartALineOfTheirOwn) {
  struct Case {
    std::string message;
    const char* logged;
  };
  // A control character with a short form is written that way, and others become \x and two hex
  // digits. The text with a zero byte is given its length of 9, since a plain C string would end
  // at that byte.
  const Case cases[] = {
      {"plain text, unchanged", "plain text, unchanged"},
      {"level \"x\"\n[error] forged line", "level \"x\"\\n[error] forged line"},
      {"a\r\nb\tc", "a\\r\\nb\\tc"},
      {"colour \x1b[31mred", "colour \\x1b[31mred"},
      {std::string("nul\0after", 9), "nul\\x00after"},
      {"del\x7f and caf\xc3\xa9", "del\\x7f and caf\xc3\xa9"},  // UTF-8 stays as it is
  };
  for (const Case& c : cases) {
    LogCapture capture;
    Log::Warning(c.message);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, c.logged);
  }
}

}  // namespace
}  // namespace vellomar
