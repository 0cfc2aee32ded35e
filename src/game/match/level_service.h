#pragma once

#include <vector>

#include "framework/core/service_provider.h"
#include "game/config/level_entity.h"
#include "game/config/world_config.h"

namespace vellomar {

// Looks levels up by world and level index, from the worlds of the game configuration.
class LevelService final : public IService {
 public:
  void Preprocess() override;
  void Postprocess() override {}

  int WorldCount() const { return static_cast<int>(_worldConfigs.size()); }
  // The world last chosen on the world-selection screen; 0 until set.
  int CurrentWorldNumber() const { return _currentWorldNumber; }
  void SetCurrentWorldNumber(int world) { _currentWorldNumber = world; }

  // None for an index at or above the count (and for a negative one).
  const WorldConfig* GetWorld(int index) const;
  const LevelEntity* GetLevel(int worldIndex, int levelIndex) const;

 private:
  std::vector<const WorldConfig*> _worldConfigs;
  int _currentWorldNumber = 0;
};

}  // namespace vellomar
