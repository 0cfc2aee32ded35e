#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "framework/core/log.h"
#include "framework/core/service_provider.h"
#include "game/data/match_result.h"
#include "game/data/save_service.h"
#include "platform/storage/sqlite_store.h"
#include "platform/storage/storage.h"
#include "support/kill_loop.h"
#include "support/temp_directory.h"

namespace vellomar {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::duration_cast;
using std::chrono::microseconds;

constexpr int kKills = 40;
// The run that measures how long the bot takes for a level or two on this build and machine;
// kills then land anywhere within that time after a start.
constexpr const char* kMeasuredFrames = "3000";
// A killed run could only outlive the test by this many frames.
constexpr const char* kFramesAtMost = "1000000";

// What a reopened save shows of the player's progress; neither may ever go down.
struct Progress {
  int levelsWithMedal = 0;
  int diamonds = 0;
};

// Starts the game headless with its bot on `data`; its output goes nowhere (it logs to its file).
pid_t StartGame(const fs::path& data, uint32_t seed, const char* frames) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  const int quiet = ::open("/dev/null", O_WRONLY);
  ::dup2(quiet, STDOUT_FILENO);
  ::dup2(quiet, STDERR_FILENO);
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::string seedText = std::to_string(seed);
  ::execl(VELLOMAR_PROGRAM, VELLOMAR_PROGRAM, "--headless", "--autoplay", "--data-dir", data.c_str(),
          "--seed", seedText.c_str(), "--frames", frames, static_cast<char*>(nullptr));
  ::_exit(127);
}

// Waits until the database or its journal in `data` is written to, at most `timeout`: a kill
// right after lands inside a save (its later pages, or the commit) far more often than chance.
bool WaitForStoreWrite(const fs::path& data, microseconds timeout) {
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch < 0) return false;
  ::inotify_add_watch(watch, data.c_str(), IN_MODIFY);
  const std::string database = SqliteStore::kFileName;
  const auto until = Clock::now() + timeout;
  bool written = false;
  alignas(inotify_event) char events[4096];
  while (!written) {
    const auto left = duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0) break;
    pollfd ready{watch, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(left)) <= 0) break;
    const ssize_t size = ::read(watch, events, sizeof events);
    for (ssize_t at = 0; at < size;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      const std::string name = event->len > 0 ? event->name : "";
      if (name == database || name == database + "-wal") written = true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  ::close(watch);
  return written;
}

// Opens the data folder as the game does at start and reads the progress of its save; a save
// that does not load (an error line, a copy kept aside) fails the test.
Progress ReopenedProgress(const fs::path& data, int kill) {
  Progress progress;
  LogCapture log;
  EXPECT_TRUE(Storage::InstallDatabase(data)) << "kill " << kill;
  const SaveService& save = *ServiceProvider::GetService<SaveService>();
  for (const auto& [world, levels] : save.PlayerData.worldprogression()) {
    for (const auto& [level, result] : levels.levelresult())
      progress.levelsWithMedal += Stars(static_cast<MatchResult>(result)) > 0 ? 1 : 0;
  }
  progress.diamonds = save.PlayerData.diamonds();
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << "kill " << kill << ": " << log.Lines().front().text;
  EXPECT_FALSE(Storage::Store().Has(SaveService::UNREADABLE_KEY).value) << "kill " << kill;
  ServiceProvider::Shutdown();
  Storage::Reset();
  return progress;
}

TEST(AutoplayKill, ProgressSavedDuringPlaySurvivesEveryKill) {
  TempDirectory data;
  std::mt19937_64 random(KillSeed("AutoplayKill"));
  std::uniform_int_distribution<uint32_t> seeds;

  // One run to its end: how long a level or two takes here, and the first progress to keep.
  const auto started = Clock::now();
  const pid_t first = StartGame(data.path(), seeds(random), kMeasuredFrames);
  int status = 0;
  ASSERT_EQ(::waitpid(first, &status, 0), first);
  const auto window = duration_cast<microseconds>(Clock::now() - started);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game did not run to its end";
  Progress best = ReopenedProgress(data.path(), -1);
  ASSERT_GT(best.levelsWithMedal, 0) << "the bot finished no level: the kills would test no saves of play";
  const Progress start = best;

  std::uniform_int_distribution<int64_t> delay(0, window.count());
  std::bernoulli_distribution atAWrite(0.5);
  int kills = 0;
  int killsAtAWrite = 0;
  int goodReopenings = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t game = StartGame(data.path(), seeds(random), kFramesAtMost);
    ASSERT_GT(game, 0);
    microseconds wait(delay(random));
    if (atAWrite(random)) {
      // After a while of play, the first write to the store after it.
      std::this_thread::sleep_for(wait);
      if (WaitForStoreWrite(data.path(), window)) ++killsAtAWrite;
      wait = {};
    }
    const KillOutcome outcome = KillAfter(game, wait);
    ASSERT_TRUE(outcome.killed) << "kill " << kill << ": the game was not killed: " << outcome.how;
    ++kills;
    const Progress now = ReopenedProgress(data.path(), kill);
    EXPECT_GE(now.levelsWithMedal, best.levelsWithMedal)
        << "kill " << kill << ": levels with a medal were lost";
    EXPECT_GE(now.diamonds, best.diamonds) << "kill " << kill << ": diamonds were lost";
    if (::testing::Test::HasFailure()) break;
    best = now;
    ++goodReopenings;
  }
  std::cout << "AutoplayKill: " << kills << " kills (" << killsAtAWrite
            << " right after a write to the store), " << goodReopenings
            << " good reopenings; levels with a medal " << start.levelsWithMedal << " -> "
            << best.levelsWithMedal << ", diamonds " << start.diamonds << " -> " << best.diamonds << "\n";
  EXPECT_EQ(goodReopenings, kKills);
  // The killed runs played on and saved: the kills fell among saves of real play.
  EXPECT_GT(best.levelsWithMedal, start.levelsWithMedal);

  // After all those kills the game itself still starts, plays and ends cleanly on the folder:
  // nothing it keeps there (the store, its other records) was left in a state it refuses.
  const pid_t last = StartGame(data.path(), seeds(random), kMeasuredFrames);
  ASSERT_EQ(::waitpid(last, &status, 0), last);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game did not run to its end";
  std::ifstream log(data / "vellomar.log");
  ASSERT_TRUE(log) << "the run wrote no log";
  for (std::string line; std::getline(log, line);) EXPECT_FALSE(line.starts_with("[error]")) << line;
}

}  // namespace
}  // namespace vellomar
