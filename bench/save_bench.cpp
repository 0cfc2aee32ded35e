// One SaveService::Save() — serialise, encode, write — as a frame pays for it. Every save is
// timed on its own, so the counters give the median and the 99th percentile of single saves (the
// 99th percentile is the hitch a player could see), and the saves that ran the journal's
// checkpoint are told apart: how often one comes and what it costs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_smoke.h"
#include "frame_budget.h"
#include "framework/core/log.h"
#include "framework/core/name_hash.h"
#include "framework/core/service_provider.h"
#include "game/data/save_service.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/sqlite_store.h"
#include "platform/storage/storage.h"
#include "support/temp_directory.h"

namespace vellomar {
namespace {

// Enough saves for a few dozen checkpoints (one comes about every thousand saves).
const int kSavesMeasured = BenchSmoke() ? 200 : 20000;

constexpr long kTmpfsMagic = 0x01021994;

long FileSystemType(const std::filesystem::path& folder) {
  struct statfs info {};
  return ::statfs(folder.c_str(), &info) == 0 ? static_cast<long>(info.f_type) : 0;
}

std::string FileSystemName(long type) {
  switch (type) {
    case 0xEF53:
      return "ext2/3/4";
    case 0x58465342:
      return "xfs";
    case 0x9123683E:
      return "btrfs";
    case 0x794C7630:
      return "overlayfs";
    case kTmpfsMagic:
      return "tmpfs";
    default:
      return "file system of type " + std::to_string(type);
  }
}

// A folder on a disk: a tmpfs keeps files in memory and would hide what writing costs.
std::filesystem::path DiskFolderBase() {
  for (const std::filesystem::path& base :
       {std::filesystem::temp_directory_path(), std::filesystem::path("/var/tmp")}) {
    if (std::filesystem::is_directory(base) && FileSystemType(base) != kTmpfsMagic) return base;
  }
  return std::filesystem::current_path();
}

// Tells which save ran the checkpoint. SQLite's shared-memory index of the journal keeps, at byte
// 96, how many journal frames have been copied back into the database: the write that
// checkpoints sets it, and the next write, which restarts the journal, sets it back to 0.
class CheckpointWatch {
 public:
  explicit CheckpointWatch(const std::filesystem::path& database)
      : _fd(::open((database.string() + "-shm").c_str(), O_RDONLY)) {}
  ~CheckpointWatch() {
    if (_fd >= 0) ::close(_fd);
  }
  CheckpointWatch(const CheckpointWatch&) = delete;
  CheckpointWatch& operator=(const CheckpointWatch&) = delete;

  bool ok() const { return _fd >= 0; }

  // Whether the write just made copied the journal back.
  bool Checkpointed() {
    uint32_t backfilled = 0;
    if (::pread(_fd, &backfilled, sizeof backfilled, 96) != static_cast<ssize_t>(sizeof backfilled))
      return false;
    const bool ran = backfilled != 0 && backfilled != _backfilled;
    _backfilled = backfilled;
    return ran;
  }

 private:
  int _fd;
  uint32_t _backfilled = 0;
};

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

struct SaveTimes {
  std::vector<double> all;          // µs, every save
  std::vector<double> checkpoints;  // µs, the saves that ran a checkpoint
  double worstOther = 0;            // µs, the slowest save without one
};

// Times single saves; `watch` (may be null) sorts out the ones that checkpointed.
SaveTimes RunSaves(benchmark::State& state, SaveService& save, CheckpointWatch* watch) {
  SaveTimes times;
  times.all.reserve(static_cast<std::size_t>(kSavesMeasured));
  for (auto _ : state) {
    save.PlayerData.set_diamonds(save.PlayerData.diamonds() + 1);  // every save writes new content
    const auto start = std::chrono::steady_clock::now();
    const bool saved = save.Save();
    const auto end = std::chrono::steady_clock::now();
    const double micros = std::chrono::duration<double, std::micro>(end - start).count();
    times.all.push_back(micros);
    if (watch != nullptr && watch->Checkpointed()) {
      times.checkpoints.push_back(micros);
    } else {
      times.worstOther = std::max(times.worstOther, micros);
    }
    if (!saved) state.SkipWithError("the save was refused");
  }
  std::sort(times.all.begin(), times.all.end());
  std::sort(times.checkpoints.begin(), times.checkpoints.end());
  state.counters["median_us"] = Percentile(times.all, 0.5);
  state.counters["p99_us"] = Percentile(times.all, 0.99);
  state.counters["max_us"] = times.all.back();
  state.counters["median_frame_share"] = Percentile(times.all, 0.5) / kFrameBudgetMicros;
  state.counters["p99_frame_share"] = Percentile(times.all, 0.99) / kFrameBudgetMicros;
  return times;
}

void BM_SaveToDatabase(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  TempDirectory dir(DiskFolderBase());
  if (!Storage::InstallDatabase(dir.path())) {
    state.SkipWithError("the database could not be opened");
    return;
  }
  SaveService& save = *ServiceProvider::GetService<SaveService>();
  FillLatePlayer(save);
  CheckpointWatch watch(dir.path() / SqliteStore::kFileName);
  if (!watch.ok()) {
    state.SkipWithError("the journal's shared-memory index is missing: is the database not in WAL mode?");
  } else {
    const SaveTimes times = RunSaves(state, save, &watch);
    const auto checkpoints = static_cast<double>(times.checkpoints.size());
    state.counters["checkpoints"] = checkpoints;
    state.counters["saves_per_checkpoint"] =
        checkpoints > 0 ? static_cast<double>(times.all.size()) / checkpoints : 0;
    if (!times.checkpoints.empty()) {
      state.counters["checkpoint_median_us"] = Percentile(times.checkpoints, 0.5);
      state.counters["checkpoint_max_us"] = times.checkpoints.back();
      state.counters["checkpoint_max_frame_share"] = times.checkpoints.back() / kFrameBudgetMicros;
    }
    state.counters["worst_other_us"] = times.worstOther;
    state.counters["worst_other_frame_share"] = times.worstOther / kFrameBudgetMicros;
    state.counters["bytes"] = static_cast<double>(Storage::Store().GetString(SaveService::PLAYER_KEY).size());
    state.SetLabel(FileSystemName(FileSystemType(dir.path())) + " at " + dir.path().parent_path().string());
  }
  ServiceProvider::Shutdown();
  Storage::Reset();
}

// The same save without the disk: what serialising and encoding cost by themselves.
void BM_SaveToMemory(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  Storage::Install(std::make_unique<MemoryStore>());
  SaveService& save = *ServiceProvider::GetService<SaveService>();
  FillLatePlayer(save);
  RunSaves(state, save, nullptr);
  ServiceProvider::Shutdown();
  Storage::Reset();
}

BENCHMARK(BM_SaveToDatabase)->Iterations(kSavesMeasured)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveToMemory)->Iterations(kSavesMeasured)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vellomar
