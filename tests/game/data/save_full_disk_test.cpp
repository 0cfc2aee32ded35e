#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "framework/core/log.h"
#include "game/data/save_codec.h"
#include "game/data/save_service.h"
#include "platform/storage/storage.h"
#include "support/child_process.h"
#include "support/temp_directory.h"

namespace vellomar {
namespace {

SaveService& Service() { return *ServiceProvider::GetService<SaveService>(); }

void CloseAll() {
  ServiceProvider::Shutdown();
  Storage::Reset();
}

// The real database, a save of 900 diamonds and a silver medal in it, closed again.
class SaveOnAFullDisk : public ::testing::Test {
 protected:
  SaveOnAFullDisk() {
    EXPECT_TRUE(Storage::InstallDatabase(_dir.path()));
    Service().UpdateDiamondCount(900);
    Service().SetLevelResult(0, 3, MatchResult::WonSilver);  // saves
    _previous = EncodeSave(Service().PlayerData);
    CloseAll();
  }
  ~SaveOnAFullDisk() override { CloseAll(); }

  // In a child process: opens the store, changes the save so that writing it takes several
  // pages more than the last one, fills the disk (no file may grow: writes fail with an error,
  // SIGXFSZ ignored) and saves. Then `after` runs; its result is the child's exit code. Codes
  // 1 to 9: the setup or the refused save went wrong.
  int SaveWhileFull(const std::function<int(SaveService&)>& after) const {
    return RunInChild([&] {
      LogCapture log;
      if (!Storage::InstallDatabase(_dir.path())) return 1;
      SaveService& save = Service();
      if (save.PlayerData.diamonds() != 900) return 2;
      save.UpdateDiamondCount(100);
      for (int id = 1; id <= 4000; ++id) save.SetIdUnlocked(id);  // some 20 kB of save
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit full{};
      ::getrlimit(RLIMIT_FSIZE, &full);
      full.rlim_cur = 0;  // the hard limit stays, so the soft one can be raised again
      if (::setrlimit(RLIMIT_FSIZE, &full) != 0) return 3;
      if (save.Save()) return 4;
      if (!log.Contains(LogLevel::Error, "Error while saving: could not write \"PLAYER_KEY\"")) return 5;
      return after(save);
    });
  }

  TempDirectory _dir;
  std::string _previous;
};

TEST_F(SaveOnAFullDisk, ARunThatEndsBeforeThereIsRoomLeavesThePreviousSaveWhole) {
  EXPECT_EQ(SaveWhileFull([](SaveService&) {
              CloseAll();  // closing checkpoints the journal into the file: no harm done there either
              return 0;
            }),
            0);
  LogCapture log;
  ASSERT_TRUE(Storage::InstallDatabase(_dir.path()));
  EXPECT_EQ(Storage::Store().GetString(SaveService::PLAYER_KEY), _previous);
  EXPECT_EQ(Service().GetLevelResult(0, 3), MatchResult::WonSilver);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SaveOnAFullDisk, OnceThereIsRoomAgainTheNextSaveWritesWhatTheRefusedOneHeld) {
  EXPECT_EQ(SaveWhileFull([](SaveService& save) {
              rlimit room{};
              ::getrlimit(RLIMIT_FSIZE, &room);
              room.rlim_cur = room.rlim_max;
              if (::setrlimit(RLIMIT_FSIZE, &room) != 0) return 10;
              return save.Save() ? 0 : 11;  // and the process ends without closing anything
            }),
            0);
  ASSERT_TRUE(Storage::InstallDatabase(_dir.path()));
  EXPECT_EQ(Service().PlayerData.diamonds(), 1000);
  EXPECT_EQ(Service().PlayerData.unlockedids_size(), 4000);
  EXPECT_EQ(Service().GetLevelResult(0, 3), MatchResult::WonSilver);
}

}  // namespace
}  // namespace vellomar
