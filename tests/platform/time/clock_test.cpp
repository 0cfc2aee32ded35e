/*
 * Checks the static clock and the calendar conversion against a fake source that stands still
 * until it is advanced, so expected dates are exact. The fake answers for as long as it lives and
 * the system clock takes over after it. A manual advance is added on top of the source and has its
 * own reset.
 */
#include "platform/time/clock.h"

#include <gtest/gtest.h>

#include <chrono>

#include "support/fake_clock.h"

namespace vellomar {
namespace {

using namespace std::chrono_literals;

TEST(Clock, ReadsTheSourceInPlaceAndFallsBackToTheSystem) {
  {
    FakeClock fake(MakeUtcTime(2022, 1, 1), 2h);
    EXPECT_EQ(Clock::UtcNow(), MakeUtcTime(2022, 1, 1));
    // Two hours ahead of UTC. The last field is the weekday with Sunday as 0, and this was a
    // Saturday.
    EXPECT_EQ(ToDateTime(Clock::LocalNow()), (DateTime{2022, 1, 1, 2, 0, 0, 6}));
    fake.Advance(36h);
    EXPECT_EQ(ToDateTime(Clock::UtcNow()), (DateTime{2022, 1, 2, 12, 0, 0, 0}));
  }
  const auto before = std::chrono::system_clock::now();
  const auto now = Clock::UtcNow();
  EXPECT_GE(now, before);
  EXPECT_LT(now - before, 10s);
}

TEST(Clock, AdvanceByMovesNowOnTopOfAnySource) {
  FakeClock fake(MakeUtcTime(2026, 12, 31, 23, 0, 0), -5h);
  Clock::AdvanceBy(24h);
  EXPECT_EQ(ToDateTime(Clock::UtcNow()), (DateTime{2027, 1, 1, 23, 0, 0, 5}));
  EXPECT_EQ(ToDateTime(Clock::LocalNow()), (DateTime{2027, 1, 1, 18, 0, 0, 5}));
  fake.Advance(1h);
  EXPECT_EQ(ToDateTime(Clock::UtcNow()).day, 2);
  // The advance is static, so later tests would inherit the 24 hours.
  Clock::Reset();
  EXPECT_EQ(Clock::advancedBy(), std::chrono::system_clock::duration::zero());
}

struct CalendarCase {
  DateTime date;
};

TEST(DateTime, RoundTripsThroughTimePoints) {
  // The weekday is not passed to MakeUtcTime, so it must be derived from the date. The last case
  // lies one second before the epoch, where rounding towards zero would give the wrong day.
  constexpr CalendarCase kCases[] = {{{1970, 1, 1, 0, 0, 0, 4}},
                                     {{2022, 1, 1, 0, 0, 0, 6}},
                                     {{2024, 2, 29, 23, 59, 59, 4}},
                                     {{2026, 12, 23, 7, 10, 0, 3}},
                                     {{1969, 12, 31, 23, 59, 59, 3}}};
  for (const CalendarCase& c : kCases) {
    const DateTime& d = c.date;
    SCOPED_TRACE(testing::Message() << d.year << "-" << d.month << "-" << d.day);
    EXPECT_EQ(ToDateTime(MakeUtcTime(d.year, d.month, d.day, d.hour, d.minute, d.second)), d);
  }
}

TEST(SystemClockSource, OffsetIsWithinAFullDay) {
  const SystemClockSource system;
  const auto offset = system.UtcOffset(system.UtcNow());
  EXPECT_LE(std::chrono::abs(offset), 14h);
}

}  // namespace
}  // namespace vellomar
