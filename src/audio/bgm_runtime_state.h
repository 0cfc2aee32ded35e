#pragma once

#include <cstdint>

namespace vellomar {

// Whether one piece of music should play.
struct BGMRuntimeState {
  int32_t Hash = 0;  // name hash of the music's AudioName
  bool Active = false;
  int32_t Layer = -1;  // -1: shares no layer
};

}  // namespace vellomar
