#pragma once

#include <cstdint>

namespace vellomar {

// Where the game's random draws come from; the seeded generator unless a test puts a scripted
// source in place.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual int Range(int min, int maxExclusive) = 0;
  virtual float Range(float min, float max) = 0;
  virtual float Value() = 0;
};

// PCG32 (O'Neill): small, fast, and the same sequence on every compiler and platform, which the
// standard distributions do not promise.
class RandomGenerator final : public RandomSource {
 public:
  explicit RandomGenerator(uint64_t seed = 0) { Seed(seed); }
  RandomGenerator(const RandomGenerator&) = default;
  RandomGenerator& operator=(const RandomGenerator&) = default;

  // Same seed, same sequence. The stream is derived from the seed too.
  void Seed(uint64_t seed);
  // The reference generator's seeding: a start state and a stream selector.
  void SeedStream(uint64_t initialState, uint64_t stream);
  uint32_t NextUInt();
  // Uniform in [min, maxExclusive); `min` when the range is empty.
  int Range(int min, int maxExclusive) override;
  // Uniform in [min, max], both ends included; the ends may come in either order.
  float Range(float min, float max) override;
  // Uniform in [0, 1], both ends included.
  float Value() override;

  bool operator==(const RandomGenerator& other) const {
    return _state == other._state && _increment == other._increment;
  }

 private:
  uint64_t _state = 0;
  uint64_t _increment = 0;
};

// The one seeded random source of the game (`--seed N` seeds it).
class Random {
 public:
  // Seeds the engine (a source in place keeps drawing from wherever it draws).
  static void Seed(uint64_t seed) { _engine.Seed(seed); }
  static int Range(int min, int maxExclusive) { return Source().Range(min, maxExclusive); }
  static float Range(float min, float max) { return Source().Range(min, max); }
  static float Value() { return Source().Value(); }
  static RandomGenerator& engine() { return _engine; }

  // Draws from `source` until ResetSource(); the caller keeps it alive while it is in place.
  static void SetSource(RandomSource& source) { _source = &source; }
  static void ResetSource() { _source = nullptr; }

 private:
  static RandomSource& Source() { return _source != nullptr ? *_source : _engine; }
  static inline RandomGenerator _engine{0};
  static inline RandomSource* _source = nullptr;
};

}  // namespace vellomar
