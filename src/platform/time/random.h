#pragma once

#include <cstdint>

namespace vellomar {

// PCG32 (O'Neill): small, fast, and the same sequence on every compiler and platform, which the
// standard distributions do not promise.
class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = 0) { Seed(seed); }

  // Same seed, same sequence. The stream is derived from the seed too.
  void Seed(uint64_t seed);
  // The reference generator's seeding: a start state and a stream selector.
  void SeedStream(uint64_t initialState, uint64_t stream);
  uint32_t NextUInt();
  // Uniform in [min, maxExclusive); `min` when the range is empty.
  int Range(int min, int maxExclusive);
  // Uniform in [min, max], both ends included; the ends may come in either order.
  float Range(float min, float max);
  // Uniform in [0, 1], both ends included.
  float Value();

  bool operator==(const RandomGenerator&) const = default;

 private:
  uint64_t _state = 0;
  uint64_t _increment = 0;
};

// The one seeded random source of the game (`--seed N` seeds it).
class Random {
 public:
  static void Seed(uint64_t seed) { _engine.Seed(seed); }
  static int Range(int min, int maxExclusive) { return _engine.Range(min, maxExclusive); }
  static float Range(float min, float max) { return _engine.Range(min, max); }
  static float Value() { return _engine.Value(); }
  static RandomGenerator& engine() { return _engine; }

 private:
  static inline RandomGenerator _engine{0};
};

}  // namespace vellomar
