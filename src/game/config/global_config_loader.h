#pragma once

#include <functional>
#include <map>
#include <string>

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

  // Config paths ("GlobalConfig", "rewards/<name>", "worlds/<name>", "levels/<name>") to the
  // text read in place of that file.
  using ConfigTexts = std::map<std::string, std::string, std::less<>>;
  // The same, with the files of `replaced` read from their text and every other one from the
  // assets root: an edited file is checked together with the content it belongs to.
  static LoadResult<GlobalConfig> Load(const ConfigTexts& replaced);
};

}  // namespace vellomar
