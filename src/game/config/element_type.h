#pragma once

#include <cstdint>

namespace vellomar {

// What a level cell holds.
enum class ElementType : int32_t {
  Empty = 0,
  Default = 1,
  Indestructable = 2,
  HorizontalLineExplosion = 3,
  VerticalLineExplosion = 4,
  RadialExplosion = 5,
};

}  // namespace vellomar
