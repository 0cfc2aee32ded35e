#include <benchmark/benchmark.h>

#include "frame_budget.h"
#include "framework/core/log.h"
#include "game/config/content_check.h"
#include "game/config/global_config_loader.h"
#include "game/match/level_service.h"

namespace vellomar {
namespace {

// What start-up allows from launch to the splash's first frame; the content check is part of it.
constexpr double kStartToSplashSeconds = 0.1;

// What the program checks before it starts: the configuration with its 38 rewards, 3 worlds and
// 75 levels, every language's strings and the sound packs.
void BM_CheckContentAtStart(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  for (auto _ : state) {
    const std::optional<LoadError> broken = CheckContent();
    if (broken) state.SkipWithError(broken->Text().c_str());
  }
  state.counters["startup_share"] = BudgetShareCounter(state, kStartToSplashSeconds);
}
BENCHMARK(BM_CheckContentAtStart)->UseRealTime()->Unit(benchmark::kMillisecond);

// The configuration alone: the rewards, worlds and levels read and checked.
void BM_LoadAndCheckAllContent(benchmark::State& state) {
  for (auto _ : state) {
    LoadResult<GlobalConfig> loaded = GlobalConfigLoader::Load();
    if (!loaded) state.SkipWithError(loaded.error->Text().c_str());
    benchmark::DoNotOptimize(loaded.value.get());
  }
  state.counters["startup_share"] = BudgetShareCounter(state, kStartToSplashSeconds);
}
BENCHMARK(BM_LoadAndCheckAllContent)->UseRealTime()->Unit(benchmark::kMillisecond);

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
  state.counters["frame_share"] = BudgetShareCounter(state);
}
BENCHMARK(BM_ReadOneLevelGrid)->UseRealTime();

// Identity of a reward reached through a reference chain, as the shop asks for every row.
void BM_RewardIdThroughAChain(benchmark::State& state) {
  Reward shop;
  shop.Name = "Ball_Pearl";
  Reward daily;
  daily.Name = "Daily_6";
  daily.IsCustomId = true;
  daily.IdReference = &shop;
  for (auto _ : state) benchmark::DoNotOptimize(daily.ID());
  state.counters["frame_share"] = BudgetShareCounter(state);
}
BENCHMARK(BM_RewardIdThroughAChain)->UseRealTime();

}  // namespace
}  // namespace vellomar
