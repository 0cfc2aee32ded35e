#pragma once

#include "game/config/global_config.h"
#include "platform/assets/load_error.h"

namespace vellomar {

// Reads the game's content from the assets folder and checks all of it: config/GlobalConfig.json
// names rewards (config/rewards/<name>.json) and worlds (config/worlds/<name>.json), and the
// worlds name levels (config/levels/<name>.json). The first problem found is the error, naming
// the file and the field.
class GlobalConfigLoader {
 public:
  static constexpr int LEVELS_PER_WORLD = 25;

  static LoadResult<GlobalConfig> Load();
};

}  // namespace vellomar
