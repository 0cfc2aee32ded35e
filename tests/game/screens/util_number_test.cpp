/*
 * Checks a linear interpolation against a table of start, end, elapsed time and duration, covering
 * times before, inside and past the range.
 */
#include "game/screens/util_number.h"

#include <gtest/gtest.h>

namespace vellomar {
namespace {

struct StepCase {
  float from, to, time, maxTime, expected;
};
// Inside the range the value is from + (to - from) * time / maxTime, so 2 to 4 at 1 of 4 gives
// 2.5. A time of -1 holds the start.
constexpr StepCase kSteps[] = {
    {1.f, 0.f, 0.f, 5.f, 1.f}, {1.f, 0.f, 2.5f, 5.f, 0.5f}, {1.f, 0.f, 5.f, 5.f, 0.f},
    {1.f, 0.f, 9.f, 5.f, 0.f}, {0.f, 10.f, -1.f, 5.f, 0.f}, {2.f, 4.f, 1.f, 4.f, 2.5f},
    {3.f, 7.f, 0.f, 0.f, 7.f},  // no duration: the end at once, no division by zero
};

TEST(UtilNumberTest, StepsLinearlyAndHoldsTheEnd) {
  for (const StepCase& c : kSteps) {
    EXPECT_FLOAT_EQ(UtilNumber::GetCurrentNumber(c.from, c.to, c.time, c.maxTime), c.expected)
        << c.from << " to " << c.to << " at " << c.time << " of " << c.maxTime;
  }
}

}  // namespace
}  // namespace vellomar
