#pragma once

#include <cstdint>

#include "framework/core/name_hash.h"

namespace vellomar {

// The tutorials the game records as seen, by the name hash of their names.
struct TutorialIds {
  static constexpr int32_t HasPlayedBefore = NameHash("HasPlayedBefore");
};

}  // namespace vellomar
