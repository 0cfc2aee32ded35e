#pragma once

#include <cstdint>

namespace vellomar {

// Names a body of a PhysicsSolver; a destroyed body's id stops matching once its slot is reused.
struct BodyId {
  static constexpr uint32_t kNone = UINT32_MAX;
  uint32_t index = kNone;
  uint32_t generation = 0;

  constexpr bool IsNone() const { return index == kNone; }
  constexpr bool operator==(const BodyId&) const = default;
};

enum class BodyKind : uint8_t { Static, Kinematic, Dynamic };
enum class ShapeKind : uint8_t { None, Circle, Box };

}  // namespace vellomar
