#include "framework/core/log.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(outer.Lines().size(), 4u);
  EXPECT_EQ(outer.Lines().back().text, "after");
}

}  // namespace
}  // namespace vellomar
