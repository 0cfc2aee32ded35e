#pragma once

#include "game/config/element_type.h"

namespace vellomar {

// One cell of a level grid.
struct Block {
  ElementType Type = ElementType::Empty;

  Block() = default;
  explicit Block(ElementType type) : Type(type) {}
  friend bool operator==(const Block&, const Block&) = default;
};

}  // namespace vellomar
