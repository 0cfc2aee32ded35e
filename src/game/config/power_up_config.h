#pragma once

namespace vellomar {

// Drop setting of one power-up kind: a block drops it when the match's percentage draw
// (0 to 99) falls inside the closed interval [Range.x, Range.y].
struct PowerUpConfig {
  struct Interval {
    float x = 0.f;
    float y = 0.f;
  };

  Interval Range;
  float Speed = 0.f;  // falling speed, world units per second

  // Both ends are inclusive; an interval whose x is above its y contains nothing.
  bool IsInsideRange(float value) const { return Range.x <= value && value <= Range.y; }
};

}  // namespace vellomar
