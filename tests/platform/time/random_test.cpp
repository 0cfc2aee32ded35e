/*
 * Pins the draws of the seeded generator, the ends of its ranges and the static facade over it.
 * Integer ranges leave out their upper end and an empty one gives its minimum, while float ranges
 * may touch both ends and accept them reversed. The facade's engine is shared state, so its tests
 * seed it first; a scripted fake answers in its place while it lives.
 */
#include "platform/time/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "support/fake_random.h"

namespace vellomar {
namespace {

// The draws of a seed are fixed, so a seeded headless run replays exactly.
TEST(RandomGenerator, SameSeedGivesTheSameSequence) {
  RandomGenerator generator(42);
  const std::array<uint32_t, 3> first = {generator.NextUInt(), generator.NextUInt(), generator.NextUInt()};
  RandomGenerator again(42);
  for (uint32_t value : first) EXPECT_EQ(again.NextUInt(), value);
  RandomGenerator other(43);
  EXPECT_NE(other.NextUInt(), first[0]);
}

TEST(RandomGenerator, MatchesThePcg32ReferenceStream) {
  // pcg32_srandom(42, 54) of the reference implementation gives these first outputs.
  RandomGenerator generator(0);
  generator.SeedStream(42, 54);
  const uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (uint32_t value : expected) EXPECT_EQ(generator.NextUInt(), value);
}

struct IntRangeCase {
  int min;
  int maxExclusive;
};

TEST(RandomGenerator, IntRangeStaysHalfOpenAndReachesEveryValue) {
  // The last case starts at the lowest int, written as a subtraction because 2147483648 does not
  // fit an int; it holds 6 values.
  constexpr IntRangeCase kCases[] = {{0, 1}, {0, 2}, {-3, 4}, {10, 17}, {-2147483647 - 1, -2147483647 + 5}};
  for (const IntRangeCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.maxExclusive << ")");
    RandomGenerator generator(7);
    std::vector<int> seen(static_cast<size_t>(c.maxExclusive - c.min), 0);
    // No range here has more than 7 values, so 2000 draws give each one about 285 or more, and a
    // count of zero means the range is wrong.
    for (int i = 0; i < 2000; ++i) {
      const int value = generator.Range(c.min, c.maxExclusive);
      // These two must stop the test before the value becomes an index into seen.
      ASSERT_GE(value, c.min);
      ASSERT_LT(value, c.maxExclusive);
      ++seen[static_cast<size_t>(value - c.min)];
    }
    for (int count : seen) EXPECT_GT(count, 0);
  }
}

TEST(RandomGenerator, FullIntRangeDoesNotOverflow) {
  RandomGenerator generator(3);
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    // The width is 4294967295, more than an int holds, so a signed subtraction inside Range would
    // overflow.
    const int value = generator.Range(-2147483647 - 1, 2147483647);
    negative |= value < 0;
    positive |= value > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RandomGenerator, EmptyIntRangeGivesItsMinimum) {
  RandomGenerator generator(1);
  EXPECT_EQ(generator.Range(5, 5), 5);
  EXPECT_EQ(generator.Range(5, 2), 5);
}

TEST(RandomGenerator, ValueAndFloatRangeStayInsideTheirEnds) {
  RandomGenerator generator(11);
  float lowest = 1.f, highest = 0.f;
  for (int i = 0; i < 5000; ++i) {
    const float value = generator.Value();
    ASSERT_GE(value, 0.f);
    ASSERT_LE(value, 1.f);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
    const float ranged = generator.Range(-2.5f, 7.f);
    ASSERT_GE(ranged, -2.5f);
    ASSERT_LE(ranged, 7.f);
    const float reversed = generator.Range(3.f, 1.f);
    ASSERT_GE(reversed, 1.f);
    ASSERT_LE(reversed, 3.f);
  }
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
}

TEST(Random, SeedingTheFacadeReplaysItsDraws) {
  Random::Seed(2026);
  const int a = Random::Range(0, 1000);
  const float b = Random::Value();
  Random::Seed(2026);
  EXPECT_EQ(Random::Range(0, 1000), a);
  EXPECT_EQ(Random::Value(), b);
}

TEST(Random, AScriptedSourceGoesFirstThenTheEngineTakesOver) {
  Random::Seed(5);
  // A twin with the same seed shows how far the facade's engine has moved: had the faked draws
  // also used it, the last comparison would be off.
  RandomGenerator expected(5);
  {
    FakeRandom fake;
    fake.QueueInt(3);
    fake.QueueFloat(0.25f);
    EXPECT_EQ(Random::Range(0, 8), 3);
    EXPECT_EQ(Random::Value(), 0.25f);
    EXPECT_EQ(fake.pendingInts(), 0u);
  }
  // The engine drew nothing while the fake was in place.
  EXPECT_EQ(Random::Range(0, 1000), expected.Range(0, 1000));
}

}  // namespace
}  // namespace vellomar
