#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>

#include "framework/core/log.h"
#include "framework/core/service_provider.h"
#include "game/data/save_codec.h"
#include "game/data/save_service.h"
#include "platform/storage/storage.h"
#include "support/kill_loop.h"
#include "support/temp_directory.h"

namespace vellomar {
namespace {

// Saves of several database pages each, so a kill can land between the pages of one write.
constexpr int kOwnedIdsPerSave = 1500;
constexpr int kKills = 250;
// Kills land anywhere from the child's start (opening the database, recovering the journal the
// last kill left, loading) to well into its loop of saves.
constexpr std::chrono::microseconds kLongestRun{25000};

// How a child that was not killed ended.
constexpr int kCouldNotOpen = 10;
constexpr int kLoadedAStrangeSave = 11;
constexpr int kSaveRefused = 12;

// Save number `n`: the counter in the diamonds, every other field made from it.
PlayerGameData SaveNumber(int64_t n) {
  if (n == 0) return FreshSave();
  PlayerGameData save;
  const auto value = static_cast<int32_t>(n);
  save.set_diamonds(value);
  save.set_dayslogged(value * 3 + 1);
  save.set_lastrewardtime(n * 86400 + 17);
  save.set_powerupmultiplequantity(value % 97);
  for (int i = 0; i < kOwnedIdsPerSave; ++i) save.add_unlockedids(value * 7919 + i);
  (*(*save.mutable_worldprogression())[value % 3].mutable_levelresult())[value % 25] =
      static_cast<Vellox::MatchResult>(1 + value % 4);
  return save;
}

// The child: saves number after number through the game's own service on the database of
// `dataDirectory`, continuing from what it loads, and reports each one the store took.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& dataDirectory, const NumberPipe& committed) {
  if (!Storage::InstallDatabase(dataDirectory)) ::_exit(kCouldNotOpen);
  SaveService& service = *ServiceProvider::GetService<SaveService>();
  int64_t n = service.PlayerData.diamonds();
  if (SerializeSave(service.PlayerData) != SerializeSave(SaveNumber(n))) ::_exit(kLoadedAStrangeSave);
  for (;;) {
    ++n;
    service.PlayerData = SaveNumber(n);
    if (!service.Save()) ::_exit(kSaveRefused);
    if (!committed.Write(n)) ::_exit(0);
  }
}

TEST(SaveKill, EveryKillMidSaveLeavesTheLastCommittedSaveOrTheOneInFlight) {
  TempDirectory data;
  std::mt19937_64 random(KillSeed("SaveKill"));
  std::uniform_int_distribution<int64_t> delay(0, kLongestRun.count());
  int kills = 0;
  int goodReopenings = 0;
  int64_t lastCommitted = 0;
  int64_t highestReported = 0;
  for (int round = 0; round < kKills; ++round) {
    NumberPipe committed;
    ASSERT_TRUE(committed.ok());
    // The child starts with no store open and no service registered: nothing of ours is shared.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      committed.KeepWriteEnd();
      SaveUntilKilled(data.path(), committed);
    }
    committed.KeepReadEnd();
    const KillOutcome outcome = KillAfter(child, std::chrono::microseconds(delay(random)));
    ASSERT_TRUE(outcome.killed) << "kill " << round << ": the saving child was not killed: " << outcome.how
                                << " (" << kCouldNotOpen << ": the store did not open, "
                                << kLoadedAStrangeSave << ": it loaded a save none of its own, "
                                << kSaveRefused << ": a save was refused)";
    ++kills;
    if (const std::optional<int64_t> last = committed.DrainLast()) {
      ASSERT_GT(*last, lastCommitted) << "kill " << round;
      lastCommitted = highestReported = *last;
    }

    // The game's own load path: the database opened as at start, the save loaded by the service.
    bool good = false;
    {
      LogCapture log;
      ASSERT_TRUE(Storage::InstallDatabase(data.path())) << "kill " << round;
      const PlayerGameData& loaded = ServiceProvider::GetService<SaveService>()->PlayerData;
      const int64_t n = loaded.diamonds();
      // The write the kill interrupted may have committed without being reported; nothing else.
      EXPECT_TRUE(n == lastCommitted || n == lastCommitted + 1)
          << "kill " << round << ": found save " << n << ", the last committed was " << lastCommitted;
      EXPECT_EQ(SerializeSave(loaded), SerializeSave(SaveNumber(n))) << "kill " << round << ": a torn save";
      EXPECT_EQ(log.Count(LogLevel::Error), 0) << "kill " << round << ": " << log.Lines().front().text;
      EXPECT_FALSE(Storage::Store().Has(SaveService::UNREADABLE_KEY).value) << "kill " << round;
      lastCommitted = n;
      good = !::testing::Test::HasFailure();
    }
    ServiceProvider::Shutdown();
    Storage::Reset();
    if (!good) break;
    ++goodReopenings;
  }
  std::cout << "SaveKill: " << kills << " kills, " << goodReopenings << " good reopenings, "
            << highestReported << " saves reported committed\n";
  EXPECT_EQ(goodReopenings, kKills);
  // Most kills must land in the loop of saves, or the run proved little.
  EXPECT_GT(highestReported, kKills);
}

}  // namespace
}  // namespace vellomar
