// One SaveService::Save() — serialise, encode, write — as a frame pays for it. Every save is
// timed on its own, so the counters give the median and the 99th percentile of single saves:
// the 99th percentile is the hitch a player could see.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "framework/core/log.h"
#include "framework/core/name_hash.h"
#include "framework/core/service_provider.h"
#include "game/data/save_service.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/storage.h"
#include "support/temp_directory.h"

namespace vellomar {
namespace {

constexpr int kSavesMeasured = 2000;

// The value below which `share` of the sorted samples lie (nearest rank).
double Percentile(const std::vector<double>& sorted, double share) {
  const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
  return sorted[std::max<std::size_t>(rank, 1) - 1];
}

// A player well into the game: three worlds played through, every skin owned, shop counters.
void FillLatePlayer(SaveService& save) {
  for (int world = 0; world < 3; ++world) {
    for (int level = 0; level < SaveService::NumberOfLevelsPerWorld; ++level) {
      save.SetLevelResult(world, level, static_cast<MatchResult>(1 + (world + level) % 4));
    }
  }
  for (int skin = 0; skin < 24; ++skin) save.SetIdUnlocked(NameHash("Skin" + std::to_string(skin)));
  for (int item = 0; item < 6; ++item)
    save.AddItemPurchasedToday(NameHash("Pack" + std::to_string(item)), 1817);
  save.SetTutorialViewed(TutorialIds::HasPlayedBefore);
  save.UpdateDiamondCount(12345);
}

void RunSaves(benchmark::State& state, SaveService& save) {
  std::vector<double> micros;
  micros.reserve(kSavesMeasured);
  for (auto _ : state) {
    save.PlayerData.set_diamonds(save.PlayerData.diamonds() + 1);  // every save writes new content
    const auto start = std::chrono::steady_clock::now();
    const bool saved = save.Save();
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    if (!saved) state.SkipWithError("the save was refused");
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = Percentile(micros, 0.5);
  state.counters["p99_us"] = Percentile(micros, 0.99);
  state.counters["max_us"] = micros.back();
  // Saves that took a quarter of a 60 Hz frame or more: the journal's checkpoints.
  state.counters["slow"] =
      static_cast<double>(micros.end() - std::lower_bound(micros.begin(), micros.end(), 4167.0));
}

void BM_SaveToDatabase(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  TempDirectory dir;
  Storage::InstallDatabase(dir.path());
  SaveService& save = *ServiceProvider::GetService<SaveService>();
  FillLatePlayer(save);
  RunSaves(state, save);
  state.counters["bytes"] = static_cast<double>(Storage::Store().GetString(SaveService::PLAYER_KEY).size());
  ServiceProvider::Shutdown();
  Storage::Reset();
}

void BM_SaveToMemory(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  Storage::Install(std::make_unique<MemoryStore>());
  SaveService& save = *ServiceProvider::GetService<SaveService>();
  FillLatePlayer(save);
  RunSaves(state, save);
  ServiceProvider::Shutdown();
  Storage::Reset();
}

BENCHMARK(BM_SaveToDatabase)->Iterations(kSavesMeasured)->Unit(benchmark::kMicrosecond);
// The same save without the disk: what serialising and encoding cost by themselves.
BENCHMARK(BM_SaveToMemory)->Iterations(kSavesMeasured)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vellomar
