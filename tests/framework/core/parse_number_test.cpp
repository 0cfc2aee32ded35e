/*
 * Checks a parser that takes a text only as a whole number in range and otherwise gives an empty
 * optional, with no trimming of blanks and no partial result.
 */
#include "framework/core/parse_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace vellomar {
namespace {

struct IntCase {
  const char* text;
  std::optional<int> value;
};

TEST(ParseNumberTest, ReadsOnlyAWholeIntegerThatFits) {
  // 2147483648 is one more than a 32-bit int can hold, so it is refused instead of wrapped.
  const IntCase cases[] = {{"42", 42},           {"-7", -7},           {"0", 0},
                           {"", std::nullopt},   {" 4", std::nullopt}, {"4 ", std::nullopt},
                           {"+4", std::nullopt}, {"4x", std::nullopt}, {"2147483648", std::nullopt},
                           {"1.5", std::nullopt}};
  for (const IntCase& c : cases) EXPECT_EQ(ParseNumber<int>(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseNumberTest, FloatsMustBeFiniteAndRangesAreInclusive) {
  EXPECT_EQ(ParseNumber<float>("0.25"), 0.25f);
  // Fits a double but is far beyond the largest float, so it must not come back as infinity.
  EXPECT_EQ(ParseNumber<float>("1e300"), std::nullopt);
  EXPECT_EQ(ParseNumber<float>("inf"), std::nullopt);
  EXPECT_EQ(ParseNumber<float>("nan"), std::nullopt);
  EXPECT_EQ(ParseNumber<int>("64", 64, 100), 64);
  EXPECT_EQ(ParseNumber<int>("100", 64, 100), 100);
  EXPECT_EQ(ParseNumber<int>("101", 64, 100), std::nullopt);
  // A minus sign is refused for an unsigned type; it must not wrap round to a large value.
  EXPECT_EQ(ParseNumber<uint32_t>("-1", 0u, 10u), std::nullopt);
}

}  // namespace
}  // namespace vellomar
