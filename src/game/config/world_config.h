#pragma once

#include <string>
#include <vector>

#include "game/config/level_asset.h"

namespace vellomar {

// One world: its levels in order, level index n being the n-th. The assets are owned by the
// game configuration that loaded them.
struct WorldConfig {
  std::string Name;
  std::vector<const LevelAsset*> Levels;
};

}  // namespace vellomar
