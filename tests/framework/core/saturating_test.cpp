/*
 * Checks an addition that stops at the largest or smallest value of its type where plain signed
 * addition would overflow, which C++ leaves undefined.
 */
#include "framework/core/saturating.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace vellomar {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

struct AddCase {
  int32_t a, b, sum;
};

// Beside overflowing pairs stand sums that land exactly on a limit, such as kMax - 1 plus 1. kMin
// plus kMax gives -1, because the negative range is one longer.
constexpr AddCase kAdds[] = {
    {2, 3, 5},        {-4, 1, -3},        {kMax, 1, kMax},  {kMax, kMax, kMax},   {kMax - 1, 1, kMax},
    {kMin, -1, kMin}, {kMin, kMin, kMin}, {kMin, kMax, -1}, {kMax, -1, kMax - 1}, {kMin + 1, -1, kMin},
    {0, kMin, kMin},
};

TEST(SaturatingAdd, HoldsAtTheLimitsInsteadOfWrapping) {
  for (const AddCase& c : kAdds) {
    EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
  }
  EXPECT_EQ(SaturatingAdd<int64_t>(std::numeric_limits<int64_t>::max(), 5),
            std::numeric_limits<int64_t>::max());
}

}  // namespace
}  // namespace vellomar
