#pragma once

#include <chrono>

#include "platform/time/clock.h"

namespace vellomar {

// The clock of a recorded or replayed run: the moment it started plus the real time its frames
// were told about. Frames step the same way on replay, so "now" reads the same at every frame,
// and the clock moves of a script (`clock +1d`) come on top of it as they did. Installed for its
// lifetime.
class ReplayClock final : public ClockSource {
 public:
  ReplayClock(UtcTime start, std::chrono::seconds utcOffset);
  ~ReplayClock() override;
  ReplayClock(const ReplayClock&) = delete;
  ReplayClock& operator=(const ReplayClock&) = delete;

  UtcTime UtcNow() const override;
  std::chrono::seconds UtcOffset(UtcTime) const override { return _utcOffset; }
  UtcTime start() const { return _start; }

 private:
  UtcTime _start;
  std::chrono::seconds _utcOffset;
};

}  // namespace vellomar
