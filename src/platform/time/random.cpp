/*
 * Produces repeatable random numbers from a 64-bit state and an increment. Integer and float draws
 * all step that state through NextUInt, so the order of calls decides what each one gets.
 */
#include "platform/time/random.h"

namespace vellomar {

void RandomGenerator::Seed(uint64_t seed) {
  SeedStream(seed ^ 0x853c49e6748fea9bULL, seed * 0x9e3779b97f4a7c15ULL + 54u);
}

void RandomGenerator::SeedStream(uint64_t initialState, uint64_t stream) {
  _state = 0;
  // Made odd, which the generator needs to run through its full period.
  _increment = (stream << 1u) | 1u;
  NextUInt();
  _state += initialState;
  NextUInt();
}

uint32_t RandomGenerator::NextUInt() {
  const uint64_t old = _state;
  _state = old * 6364136223846793005ULL + _increment;
  const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<uint32_t>(old >> 59u);
  // The mask keeps the left shift at 0 when rotation is 0; a shift by 32 would be undefined.
  return (xorShifted >> rotation) | (xorShifted << ((-rotation) & 31u));
}

int RandomGenerator::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
  // Rejection keeps every value equally likely whatever the span.
  const uint32_t threshold = (0u - span) % span;
  // For a span of 3 the threshold is 1: draw 0 is thrown away, and the 4294967295 left divide
  // evenly by 3.
  uint32_t draw = NextUInt();
  while (draw < threshold) draw = NextUInt();
  return static_cast<int>(static_cast<int64_t>(min) + draw % span);
}

float RandomGenerator::Value() {
  constexpr float kScale = 1.f / 16777215.f;  // 2^24 - 1: both ends reachable, every step exact
  return static_cast<float>(NextUInt() >> 8u) * kScale;
}

float RandomGenerator::Range(float min, float max) {
  const float value = min + (max - min) * Value();
  // Rounding of the product must not step outside the ends.
  const float low = min < max ? min : max;
  const float high = min < max ? max : min;
  return value < low ? low : (value > high ? high : value);
}

}  // namespace vellomar
