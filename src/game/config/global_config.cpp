/*
 * Keeps one shared configuration for the whole process in a function-local static, together with
 * its load error and a mark that loading was tried. Load fills that state and Install replaces it.
 */
#include "game/config/global_config.h"

#include "framework/core/log.h"
#include "game/config/global_config_loader.h"

namespace vellomar {

namespace {

struct SharedConfig {
  std::unique_ptr<const GlobalConfig> config;
  std::optional<LoadError> failure;
  bool attempted = false;
};

SharedConfig& Shared() {
  static SharedConfig shared;
  return shared;
}

}  // namespace

const GlobalConfig* GlobalConfig::Load() {
  SharedConfig& shared = Shared();
  // The mark is set on failure too, so later calls return null without reading the files or
  // logging again.
  if (!shared.attempted) {
    shared.attempted = true;
    LoadResult<GlobalConfig> loaded = GlobalConfigLoader::Load();
    if (loaded) {
      shared.config = std::move(loaded.value);
    } else {
      shared.failure = loaded.error;
      Log::Error("Content could not be loaded: " + shared.failure->Text());
    }
  }
  return shared.config.get();
}

const std::optional<LoadError>& GlobalConfig::LoadFailure() { return Shared().failure; }

void GlobalConfig::Install(std::unique_ptr<const GlobalConfig> config) {
  SharedConfig& shared = Shared();
  shared.attempted = config != nullptr;
  shared.failure.reset();
  // The previous configuration is destroyed here, and plain pointers into it end with it.
  shared.config = std::move(config);
}

// The vector may move its unique_ptrs as it grows, but not the reward itself, so the returned
// reference stays valid.
Reward& GlobalConfig::Own(std::unique_ptr<Reward> reward) {
  return *_rewards.emplace_back(std::move(reward));
}

LevelAsset& GlobalConfig::Own(std::unique_ptr<LevelAsset> level) {
  return *_levels.emplace_back(std::move(level));
}

WorldConfig& GlobalConfig::Own(std::unique_ptr<WorldConfig> world) {
  return *_worlds.emplace_back(std::move(world));
}

}  // namespace vellomar
