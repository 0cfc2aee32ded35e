/*
 * Derives the current time from the run's own frame time, and is registered as the Clock's source
 * from construction to destruction.
 */
#include "platform/app/replay_clock.h"

#include <cmath>

#include "platform/time/time.h"

namespace vellomar {

ReplayClock::ReplayClock(UtcTime start, std::chrono::seconds utcOffset)
    : _start(start), _utcOffset(utcOffset) {
  Clock::SetSource(*this);
}

ReplayClock::~ReplayClock() { Clock::ResetSource(); }

UtcTime ReplayClock::UtcNow() const {
  // Rounded rather than cut, so a product a hair under a whole microsecond doesn't lose one.
  const auto elapsed = std::chrono::microseconds(std::llround(Time::unscaledTime() * 1e6));
  return _start + std::chrono::duration_cast<UtcTime::duration>(elapsed);
}

}  // namespace vellomar
