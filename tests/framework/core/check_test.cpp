/*
 * Checks macros that leave a function early with a given value. The form without a message reports
 * a programming mistake as an assertion, while the forms with a message treat the condition as bad
 * data and write a log line without asserting. The fixture's recorder counts assertions so that
 * the process lives on.
 */
#include "framework/core/check.h"

#include <gtest/gtest.h>

#include <string>

#include "support/assert_recorder.h"

namespace vellomar {
namespace {

// Records failed assertions for the life of a test instead of aborting.
class CheckTest : public ::testing::Test {
 protected:
  AssertRecorder _asserts;
};

int HalfOfEven(int value) {
  VM_FAIL_COND_V(value % 2 != 0, -1);
  return value / 2;
}

int ParseLevel(const std::string& text) {
  VM_FAIL_COND_V_MSG(text.empty(), 0, "Level text is empty");
  VM_WARN_FAIL_COND_V_MSG(text == "?", 1, "Level text is a question");
  return 2;
}

TEST_F(CheckTest, AMistakeWithAWayOutAssertsWhereAssertsAreOnAndReturnsEverywhere) {
  EXPECT_EQ(HalfOfEven(8), 4);
  EXPECT_EQ(_asserts.failures(), 0);
  EXPECT_EQ(HalfOfEven(7), -1);
  // The return of -1 is the same in every build; only the count depends on whether asserts are on.
  EXPECT_EQ(_asserts.failures(), VM_ASSERTS_ENABLED ? 1 : 0);
}

TEST_F(CheckTest, BadDataWritesOneLineOfItsLevelThenReturns) {
  LogCapture capture;
  EXPECT_EQ(ParseLevel("x"), 2);
  EXPECT_TRUE(capture.Lines().empty());
  EXPECT_EQ(ParseLevel(""), 0);
  EXPECT_EQ(ParseLevel("?"), 1);
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
  EXPECT_EQ(capture.Lines()[0].text, "Level text is empty");
  EXPECT_EQ(capture.Lines()[1].level, LogLevel::Warning);
  EXPECT_EQ(_asserts.failures(), 0);
}

#if VM_ASSERTS_ENABLED
// Uses a plain TEST, because the fixture's recorder would keep the default handler from aborting.
// The expected text is a regular expression, hence the escaped plus sign.
TEST(CheckDeathTest, TheDefaultHandlerNamesTheExpressionAndAborts) {
  EXPECT_DEATH(VM_ASSERT(1 + 1 == 3), "Assertion failed: 1 \\+ 1 == 3 at .*check_test.cpp");
}
#endif

}  // namespace
}  // namespace vellomar
