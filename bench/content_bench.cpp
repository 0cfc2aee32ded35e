#include <benchmark/benchmark.h>

#include "framework/core/log.h"
#include "game/config/global_config_loader.h"
#include "game/match/level_service.h"

namespace vellomar {
namespace {

// Everything the game reads at start: the configuration, 38 rewards, 3 worlds and 75 levels.
void BM_LoadAndCheckAllContent(benchmark::State& state) {
  for (auto _ : state) {
    LoadResult<GlobalConfig> loaded = GlobalConfigLoader::Load();
    if (!loaded) state.SkipWithError(loaded.error->Text().c_str());
    benchmark::DoNotOptimize(loaded.value.get());
  }
}
BENCHMARK(BM_LoadAndCheckAllContent)->Unit(benchmark::kMillisecond);

// A whole grid read cell by cell, as the block layout does at every level load.
void BM_ReadOneLevelGrid(benchmark::State& state) {
  LoadResult<GlobalConfig> loaded = GlobalConfigLoader::Load();
  if (!loaded) {
    state.SkipWithError(loaded.error->Text().c_str());
    return;
  }
  const LevelEntity& level = loaded.value->WorldConfigs[0]->Levels[24]->Level();
  for (auto _ : state) {
    int breakable = 0;
    for (int x = 0; x < LevelEntity::LEVEL_WIDTH; ++x) {
      for (int y = 0; y < LevelEntity::LEVEL_HEIGHT; ++y) {
        const ElementType type = level.GetBlock(x, y);
        breakable += (type != ElementType::Empty && type != ElementType::Indestructable) ? 1 : 0;
      }
    }
    benchmark::DoNotOptimize(breakable);
  }
}
BENCHMARK(BM_ReadOneLevelGrid);

// Identity of a reward reached through a reference chain, as the shop asks for every row.
void BM_RewardIdThroughAChain(benchmark::State& state) {
  Reward shop;
  shop.Name = "Ball_Pearl";
  Reward daily;
  daily.Name = "Daily_6";
  daily.IsCustomId = true;
  daily.IdReference = &shop;
  for (auto _ : state) benchmark::DoNotOptimize(daily.ID());
}
BENCHMARK(BM_RewardIdThroughAChain);

}  // namespace
}  // namespace vellomar
