#pragma once

#include <chrono>

#include "platform/time/clock.h"

namespace vellomar {

// A clock that stands still until moved; put in place for as long as it lives.
class FakeClock final : public ClockSource {
 public:
  explicit FakeClock(UtcTime now = MakeUtcTime(2026, 12, 23, 12, 0, 0),
                     std::chrono::seconds utcOffset = std::chrono::seconds{0})
      : _now(now), _utcOffset(utcOffset) {
    Clock::Reset();
    Clock::SetSource(*this);
  }
  ~FakeClock() override { Clock::Reset(); }
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  UtcTime UtcNow() const override { return _now; }
  std::chrono::seconds UtcOffset(UtcTime) const override { return _utcOffset; }

  void Set(UtcTime now) { _now = now; }
  void Advance(std::chrono::system_clock::duration by) { _now += by; }
  void SetUtcOffset(std::chrono::seconds offset) { _utcOffset = offset; }

 private:
  UtcTime _now;
  std::chrono::seconds _utcOffset;
};

}  // namespace vellomar
