#include "game/match/level_service.h"

#include "game/config/global_config.h"

namespace vellomar {

void LevelService::Preprocess() {
  // A broken configuration was reported by the load; the service then knows no worlds.
  if (const GlobalConfig* config = GlobalConfig::Load()) _worldConfigs = config->WorldConfigs;
}

const WorldConfig* LevelService::GetWorld(int index) const {
  if (index < 0 || index >= WorldCount()) return nullptr;
  return _worldConfigs[static_cast<std::size_t>(index)];
}

const LevelEntity* LevelService::GetLevel(int worldIndex, int levelIndex) const {
  const WorldConfig* world = GetWorld(worldIndex);
  if (world == nullptr) return nullptr;
  if (levelIndex < 0 || levelIndex >= static_cast<int>(world->Levels.size())) return nullptr;
  return &world->Levels[static_cast<std::size_t>(levelIndex)]->Level();
}

}  // namespace vellomar
