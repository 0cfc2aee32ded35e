#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>

#include "platform/time/random.h"

namespace vellomar {

// Random draws scripted by a test: queued values come out first, in order; once a queue is
// empty, draws come from a seeded generator. A queued value outside the range asked for fails
// the test (the code under test asked for something else than the test expected).
class FakeRandom final : public RandomSource {
 public:
  explicit FakeRandom(uint64_t seed = 1) : _fallback(seed) { Random::SetSource(*this); }
  ~FakeRandom() override { Random::ResetSource(); }
  FakeRandom(const FakeRandom&) = delete;
  FakeRandom& operator=(const FakeRandom&) = delete;

  void QueueInt(int value) { _ints.push_back(value); }
  void QueueFloat(float value) { _floats.push_back(value); }

  int Range(int min, int maxExclusive) override {
    if (_ints.empty()) return _fallback.Range(min, maxExclusive);
    const int value = _ints.front();
    _ints.pop_front();
    if (value < min || (value >= maxExclusive && maxExclusive > min))
      ADD_FAILURE() << "queued " << value << " for a draw in [" << min << ", " << maxExclusive << ")";
    return value;
  }
  float Range(float min, float max) override {
    if (_floats.empty()) return _fallback.Range(min, max);
    const float value = _floats.front();
    _floats.pop_front();
    if (value < std::min(min, max) || value > std::max(min, max))
      ADD_FAILURE() << "queued " << value << " for a draw in [" << min << ", " << max << "]";
    return value;
  }
  float Value() override { return Range(0.f, 1.f); }

  size_t pendingInts() const { return _ints.size(); }
  size_t pendingFloats() const { return _floats.size(); }

 private:
  std::deque<int> _ints;
  std::deque<float> _floats;
  RandomGenerator _fallback;
};

}  // namespace vellomar
