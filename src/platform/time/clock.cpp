/*
 * Turns time points into calendar fields and back, and supplies the current time to game logic.
 * Clock reads its source, the system one unless another is set, and adds the advance on top; local
 * time is that result shifted by the source's offset. The source and the advance are static and
 * independent: changing the source keeps the advance, and Reset drops both.
 */
#include "platform/time/clock.h"

#include <ctime>

namespace vellomar {
namespace {

using std::chrono::days;
using std::chrono::floor;
using std::chrono::seconds;

DateTime FromDuration(std::chrono::system_clock::duration sinceEpoch) {
  // Floor rounds towards the past, so the time of day is never negative before 1970: one second
  // before the epoch gives day -1 and 86399 seconds, read as 1969-12-31 23:59:59.
  const auto wholeDays = floor<days>(sinceEpoch);
  const std::chrono::year_month_day date{std::chrono::sys_days{wholeDays}};
  const std::chrono::hh_mm_ss time{floor<seconds>(sinceEpoch - wholeDays)};
  DateTime result;
  result.year = static_cast<int>(date.year());
  result.month = static_cast<int>(static_cast<unsigned>(date.month()));
  result.day = static_cast<int>(static_cast<unsigned>(date.day()));
  result.hour = static_cast<int>(time.hours().count());
  result.minute = static_cast<int>(time.minutes().count());
  result.second = static_cast<int>(time.seconds().count());
  result.dayOfWeek = static_cast<int>(std::chrono::weekday{std::chrono::sys_days{wholeDays}}.c_encoding());
  return result;
}

}  // namespace

DateTime ToDateTime(UtcTime time) { return FromDuration(time.time_since_epoch()); }
DateTime ToDateTime(LocalTime time) { return FromDuration(time.time_since_epoch()); }

UtcTime MakeUtcTime(int year, int month, int day, int hour, int minute, int second) {
  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  // Parts beyond their range carry over: hour 25 lands at 01:00 the next day, and 30 February in a
  // common year becomes 2 March.
  return std::chrono::sys_days{date} + std::chrono::hours{hour} + std::chrono::minutes{minute} +
         seconds{second};
}

UtcTime SystemClockSource::UtcNow() const { return std::chrono::system_clock::now(); }

seconds SystemClockSource::UtcOffset(UtcTime at) const {
  const std::time_t t = std::chrono::system_clock::to_time_t(at);
  std::tm local{};
  // When the zone cannot be worked out, local time reads as UTC.
  if (localtime_r(&t, &local) == nullptr) return seconds{0};
  return seconds{local.tm_gmtoff};
}

const ClockSource& Clock::Source() {
  static const SystemClockSource system;
  return _source != nullptr ? *_source : system;
}

UtcTime Clock::UtcNow() { return Source().UtcNow() + _offset; }

std::chrono::seconds Clock::UtcOffset() { return Source().UtcOffset(UtcNow()); }

LocalTime Clock::LocalNow() {
  // Read once, so the offset belongs to the very moment it is added to, even beside a summer time
  // change.
  const UtcTime now = UtcNow();
  return LocalTime{now.time_since_epoch() + Source().UtcOffset(now)};
}

void Clock::SetSource(const ClockSource& source) { _source = &source; }
void Clock::ResetSource() { _source = nullptr; }
void Clock::AdvanceBy(std::chrono::system_clock::duration offset) { _offset += offset; }

void Clock::Reset() {
  _source = nullptr;
  _offset = {};
}

}  // namespace vellomar
