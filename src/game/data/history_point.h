#pragma once

#include <chrono>
#include <cstdint>

#include "platform/time/clock.h"

namespace vellomar {

// Stored reward times count from 2022-01-01 00:00:00 UTC.
constexpr int64_t kHistoryPointUnixSeconds = 1640995200;
constexpr int64_t kSecondsPerDay = 86400;

// Whole seconds from the history point to `time` (truncated).
constexpr int64_t SecondsSinceHistoryPoint(UtcTime time) {
  return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count() -
         kHistoryPointUnixSeconds;
}

// The shop's day number: whole days from the history point to `time` (truncated).
constexpr int32_t DaysSinceHistoryPoint(UtcTime time) {
  return static_cast<int32_t>(SecondsSinceHistoryPoint(time) / kSecondsPerDay);
}

}  // namespace vellomar
