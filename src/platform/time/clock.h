#pragma once

#include <chrono>
#include <cstdint>

namespace vellomar {

using UtcTime = std::chrono::system_clock::time_point;
// Wall-clock time of the player's time zone, as the calendar on the device reads.
using LocalTime = std::chrono::local_time<std::chrono::system_clock::duration>;

// A calendar date and time of day, broken out of a time point.
struct DateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int dayOfWeek = 4;  // 0 = Sunday
  bool operator==(const DateTime&) const = default;
};

DateTime ToDateTime(UtcTime time);
DateTime ToDateTime(LocalTime time);
UtcTime MakeUtcTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// Where "now" comes from. The system source reads the device clock and time zone; tests and
// the scripted driver put their own in place.
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual UtcTime UtcNow() const = 0;
  // Offset of local time from UTC at the given moment (time zones and summer time).
  virtual std::chrono::seconds UtcOffset(UtcTime at) const = 0;
};

class SystemClockSource final : public ClockSource {
 public:
  UtcTime UtcNow() const override;
  std::chrono::seconds UtcOffset(UtcTime at) const override;
};

// The current date and time for game logic. `AdvanceBy` moves "now" forward on top of any
// source, the way a player changing the device clock would (the driver's `clock +1d`).
class Clock {
 public:
  static UtcTime UtcNow();
  static LocalTime LocalNow();
  static std::chrono::seconds UtcOffset();

  // Uses `source` until ResetSource(); the caller keeps it alive while it is in place.
  static void SetSource(const ClockSource& source);
  static void ResetSource();
  static void AdvanceBy(std::chrono::system_clock::duration offset);
  static std::chrono::system_clock::duration advancedBy() { return _offset; }
  // System source and no advance (tests).
  static void Reset();

 private:
  static const ClockSource& Source();
  static inline const ClockSource* _source = nullptr;
  static inline std::chrono::system_clock::duration _offset{};
};

}  // namespace vellomar
