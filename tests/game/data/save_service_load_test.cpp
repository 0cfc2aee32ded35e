#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "framework/core/log.h"
#include "game/data/save_codec.h"
#include "game/data/save_service.h"
#include "platform/storage/sqlite_store.h"
#include "support/data_services_fixture.h"
#include "support/sqlite_lock.h"
#include "support/temp_directory.h"

namespace vellomar {
namespace {

namespace fs = std::filesystem;

SaveService& Service() { return *ServiceProvider::GetService<SaveService>(); }

using SaveServiceLoad = MemoryStoreTest;

TEST_F(SaveServiceLoad, NoEntryGivesAFreshSaveSilentlyAndSavesItAsTheShortText) {
  LogCapture log;
  SaveService& save = Service();
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(SerializeSave(save.PlayerData), SerializeSave(FreshSave()));
  EXPECT_FALSE(_store.Has(SaveService::PLAYER_KEY).value);  // loading writes nothing
  ASSERT_TRUE(save.Save());
  EXPECT_EQ(_store.GetString(SaveService::PLAYER_KEY), "EAUYBSAB");
}

struct UnreadableCase {
  const char* name;
  std::string stored;
  const char* expectedError;  // nullptr: no line at all
  friend void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }
};

const UnreadableCase kUnreadable[] = {
    {"BadBase64", "this is *not* Base64", "Error while loading save: the stored text is not valid Base64"},
    {"BytesThatDoNotParse", "ggEF",
     "Error while loading save: the stored bytes are not a valid PlayerGameData"},
    {"EmptyEntry", "", nullptr},
};

class SaveServiceUnreadable : public MemoryStoreTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(SaveServiceUnreadable, GivesAFreshSaveAndKeepsTheOldText) {
  const UnreadableCase& c = GetParam();
  ASSERT_TRUE(_store.SetString(SaveService::PLAYER_KEY, c.stored));
  LogCapture log;
  SaveService& save = Service();
  EXPECT_EQ(SerializeSave(save.PlayerData), SerializeSave(FreshSave()));
  if (c.expectedError == nullptr) {
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(_store.Has(SaveService::UNREADABLE_KEY).value);
    return;
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, c.expectedError));
  // The next save replaces the entry, but the player's old text is still there to recover.
  save.UpdateDiamondCount(3);
  ASSERT_TRUE(save.Save());
  EXPECT_NE(_store.GetString(SaveService::PLAYER_KEY), c.stored);
  EXPECT_EQ(_store.GetString(SaveService::UNREADABLE_KEY), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveServiceUnreadable, ::testing::ValuesIn(kUnreadable),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveServiceLoad, AnotherUnreadableSaveDoesNotReplaceTheFirstCopy) {
  const std::string first = "first broken!";
  const std::string second = "second broken!";
  LogCapture log;
  ASSERT_TRUE(_store.SetString(SaveService::PLAYER_KEY, first));
  Service().Load();
  Service().Load();  // the same text again is not copied twice
  ASSERT_TRUE(_store.SetString(SaveService::PLAYER_KEY, second));
  Service().Load();
  EXPECT_EQ(_store.GetString(SaveService::UNREADABLE_KEY), first);
  EXPECT_EQ(_store.GetString(std::string(SaveService::UNREADABLE_KEY) + ".2"), second);
  EXPECT_FALSE(_store.Has(std::string(SaveService::UNREADABLE_KEY) + ".3").value);
}

TEST_F(SaveServiceLoad, AWriteTheStoreRefusesIsReported) {
  SaveService& save = Service();
  LogCapture log;
  _store.FailWrites("database or disk is full");
  EXPECT_FALSE(save.Save());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Error while saving: database or disk is full"));
}

TEST_F(SaveServiceLoad, AnEntryTheStoreCouldNotReadIsLoadedInPlaceOnceItReadsBeforeTheFirstSave) {
  PlayerGameData progress = FreshSave();
  progress.set_diamonds(900);
  const std::string stored = EncodeSave(progress);
  ASSERT_TRUE(_store.SetString(SaveService::PLAYER_KEY, stored));
  LogCapture log;
  _store.FailReads("database is locked");
  SaveService& save = Service();
  const PlayerGameData* held = &save.PlayerData;
  int reloads = 0;
  std::vector<int> balances;
  save.OnPlayerDataReloaded.Register(Handler<>::Lambda([&] { ++reloads; }));
  save.OnDiamondAmountUpdated.Register(
      Handler<int>::Lambda([&](int balance) { balances.push_back(balance); }));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Error while loading save: database is locked"));
  EXPECT_EQ(save.PlayerData.diamonds(), 0);

  // While the entry still cannot be read, saving would destroy it unseen: refused.
  EXPECT_FALSE(save.Save());
  _store.FailReads(std::nullopt);
  EXPECT_EQ(_store.GetString(SaveService::PLAYER_KEY), stored);

  // Once it reads, it is the player's progress: loaded into the same instance, not pushed aside.
  ASSERT_TRUE(save.Save());
  EXPECT_EQ(&save.PlayerData, held);
  EXPECT_EQ(save.PlayerData.diamonds(), 900);
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(balances, std::vector<int>{900});
  EXPECT_FALSE(_store.Has(SaveService::UNREADABLE_KEY).value);
  EXPECT_EQ(_store.GetString(SaveService::PLAYER_KEY), stored);
  ASSERT_TRUE(save.Save());
  EXPECT_EQ(reloads, 1);
}

TEST_F(SaveServiceLoad, ALevelWonWhileTheEntryWasUnreadIsRecordedOnTheLoadedSave) {
  PlayerGameData progress = FreshSave();
  progress.set_diamonds(900);
  (*(*progress.mutable_worldprogression())[0].mutable_levelresult())[0] = Vellox::WON_GOLD;
  ASSERT_TRUE(_store.SetString(SaveService::PLAYER_KEY, EncodeSave(progress)));
  LogCapture log;
  _store.FailReads("database is locked");
  SaveService& save = Service();
  save.SetLevelResult(0, 0, MatchResult::WonBronze);  // still unreadable: not saved
  save.SetLevelResult(0, 1, MatchResult::Lost);
  _store.FailReads(std::nullopt);
  save.SetLevelResult(0, 2, MatchResult::WonSilver);
  // The result is on the player's progress, in memory and in the store.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(save.PlayerData.diamonds(), 900) << pass;
    EXPECT_EQ(save.GetLevelResult(0, 0), MatchResult::WonGold) << pass;
    EXPECT_EQ(save.GetLevelResult(0, 2), MatchResult::WonSilver) << pass;
    save.Load();
  }
  EXPECT_FALSE(_store.Has(SaveService::UNREADABLE_KEY).value);
}

TEST_F(SaveServiceLoad, AnEntryTheStoreCouldNotReadThatTurnsOutUnreadableIsKeptAside) {
  ASSERT_TRUE(_store.SetString(SaveService::PLAYER_KEY, "%%% broken %%%"));
  LogCapture log;
  _store.FailReads("database is locked");
  SaveService& save = Service();
  _store.FailReads(std::nullopt);
  save.UpdateDiamondCount(4);
  ASSERT_TRUE(save.Save());
  EXPECT_EQ(save.PlayerData.diamonds(), 4);
  EXPECT_EQ(_store.GetString(SaveService::UNREADABLE_KEY), "%%% broken %%%");
  EXPECT_EQ(_store.GetString(SaveService::PLAYER_KEY), EncodeSave(save.PlayerData));
}

TEST_F(SaveServiceLoad, AnUnreadableSaveTheStoreRefusedToCopyIsCopiedBeforeTheNextSave) {
  ASSERT_TRUE(_store.SetString(SaveService::PLAYER_KEY, "%%% broken %%%"));
  LogCapture log;
  _store.FailWrites("disk full");
  SaveService& save = Service();
  EXPECT_FALSE(_store.Has(SaveService::UNREADABLE_KEY).value);
  EXPECT_FALSE(save.Save());
  EXPECT_EQ(_store.GetString(SaveService::PLAYER_KEY), "%%% broken %%%");

  _store.FailWrites(std::nullopt);
  ASSERT_TRUE(save.Save());
  EXPECT_EQ(_store.GetString(SaveService::UNREADABLE_KEY), "%%% broken %%%");
  EXPECT_EQ(_store.GetString(SaveService::PLAYER_KEY), "EAUYBSAB");
}

// The real database in a folder of its own.
class SaveServiceOnDisk : public ::testing::Test {
 protected:
  ~SaveServiceOnDisk() override {
    ServiceProvider::Shutdown();
    Storage::Reset();
  }
  // Closes the database (and drops the service with its in-memory save) and opens both again.
  SaveService& Reopen() {
    ServiceProvider::Shutdown();
    Storage::Reset();
    EXPECT_TRUE(Storage::InstallDatabase(_dir.path()));
    return Service();
  }
  std::string Stored() const { return Storage::Store().GetString(SaveService::PLAYER_KEY); }
  int DamagedFiles() const {
    int found = 0;
    for (const auto& entry : fs::directory_iterator(_dir.path()))
      found += entry.path().filename().string().starts_with("prefs.sqlite3.damaged-") ? 1 : 0;
    return found;
  }

  TempDirectory _dir;
};

TEST_F(SaveServiceOnDisk, ProgressSurvivesClosingAndReopening) {
  SaveService& first = Reopen();
  first.UpdateDiamondCount(120);
  first.SetIdUnlocked(NameHash("BallSkin1"));
  first.SetTutorialViewed(TutorialIds::HasPlayedBefore);
  first.SetLevelResult(1, 7, MatchResult::WonSilver);  // saves
  const std::string written = SerializeSave(first.PlayerData);

  SaveService& second = Reopen();
  EXPECT_EQ(SerializeSave(second.PlayerData), written);
  EXPECT_EQ(second.PlayerData.diamonds(), 120);
  EXPECT_EQ(second.GetLevelResult(1, 7), MatchResult::WonSilver);
  EXPECT_TRUE(second.GetTutorialViewed(TutorialIds::HasPlayedBefore));
}

TEST_F(SaveServiceOnDisk, UnknownFieldsAreWrittenBackUnchanged) {
  Reopen();
  // Diamonds 7, then fields 30 (varint 42) and 99 (bytes "new") from a later version of the game.
  const std::string fromNewerGame = "CAfwASqaBgNuZXc=";
  ASSERT_TRUE(Storage::Store().SetString(SaveService::PLAYER_KEY, fromNewerGame));
  SaveService& save = Reopen();
  EXPECT_EQ(save.PlayerData.diamonds(), 7);
  ASSERT_TRUE(save.Save());
  EXPECT_EQ(Stored(), fromNewerGame);

  save.UpdateDiamondCount(1);
  ASSERT_TRUE(save.Save());
  EXPECT_EQ(Stored(), "CAjwASqaBgNuZXc=");  // diamonds 8, the unknown fields as they were
}

TEST_F(SaveServiceOnDisk, UnpackedIdsAreReadAndWrittenPacked) {
  Reopen();
  // UnlockedIds 1 and 150, each with its own field header (the unpacked form).
  ASSERT_TRUE(Storage::Store().SetString(SaveService::PLAYER_KEY, "WAFYlgE="));
  SaveService& save = Reopen();
  ASSERT_EQ(save.PlayerData.unlockedids_size(), 2);
  EXPECT_EQ(save.PlayerData.unlockedids(1), 150);
  ASSERT_TRUE(save.Save());
  EXPECT_EQ(Stored(), "WgMBlgE=");  // one header, length 3, then 01 96 01
}

TEST_F(SaveServiceOnDisk, AnEmptyStoreDataIsWrittenAndReadsBackPresent) {
  SaveService& save = Reopen();
  EXPECT_EQ(save.GetNumberOfTimesItemWasPurchasedToday(NameHash("PowerUpPack"), 1500), 0);
  ASSERT_TRUE(save.Save());
  EXPECT_EQ(Stored(), "EAUYBSABggEA");  // the fresh save and 82 01 00
  EXPECT_TRUE(Reopen().PlayerData.has_storedata());
}

struct KindCase {
  const char* name;
  StoredValue stored;
  friend void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }
};

const KindCase kOtherKinds[] = {
    {"Blob", StoredBlob{"EAUYBSAB"}},
    {"Integer", int64_t{42}},
    {"Real", 0.5},
    {"Null", std::monostate{}},
};

class SaveOfAnotherKind : public SaveServiceOnDisk, public ::testing::WithParamInterface<KindCase> {};

TEST_P(SaveOfAnotherKind, IsCopiedAsideAsItIsAndSavingGoesOnRunAfterRun) {
  const StoredValue& stored = GetParam().stored;
  const bool isNull = std::holds_alternative<std::monostate>(stored);
  Reopen();
  ASSERT_TRUE(Storage::Store().SetValue(SaveService::PLAYER_KEY, stored));
  LogCapture log;
  for (int run = 0; run < 2; ++run) {
    SaveService& save = Reopen();
    EXPECT_EQ(save.PlayerData.diamonds(), 10 * run);
    save.UpdateDiamondCount(10);
    ASSERT_TRUE(save.Save()) << "run " << run;
    EXPECT_EQ(Stored(), EncodeSave(save.PlayerData));
  }
  EXPECT_EQ(Reopen().PlayerData.diamonds(), 20);
  // NULL is an empty entry: nothing to keep. Anything else is kept byte for byte, of its kind.
  const StoreRead<StoredValue> kept = Storage::Store().ReadValue(SaveService::UNREADABLE_KEY);
  EXPECT_EQ(kept.found(), !isNull);
  if (!isNull) {
    EXPECT_TRUE(kept.value == stored);
  }
  EXPECT_EQ(log.Count(LogLevel::Error), isNull ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SaveOfAnotherKind, ::testing::ValuesIn(kOtherKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveServiceOnDisk, ASaveHeldBackByAnotherConnectionFailsAndTheNextOneWritesIt) {
  SaveService& save = Reopen();
  ASSERT_TRUE(save.Save());
  const std::string before = Stored();
  LogCapture log;
  save.UpdateDiamondCount(30);
  {
    SqliteLock lock(_dir / SqliteStore::kFileName, /*exclusive=*/false);
    ASSERT_EQ(lock.error(), "");
    EXPECT_FALSE(save.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error while saving: could not write \"PLAYER_KEY\""));
    EXPECT_EQ(Stored(), before);
  }
  ASSERT_TRUE(save.Save());
  EXPECT_EQ(Reopen().PlayerData.diamonds(), 30);
}

TEST_F(SaveServiceOnDisk, ADatabaseLockedAtStartIsLeftInPlaceWithTheProgressInIt) {
  SaveService& first = Reopen();
  first.UpdateDiamondCount(900);
  ASSERT_TRUE(first.Save());
  ServiceProvider::Shutdown();
  Storage::Reset();
  LogCapture log;
  {
    // Another copy of the game holds the file: this one does not start, and moves nothing.
    SqliteLock lock(_dir / SqliteStore::kFileName, /*exclusive=*/true);
    ASSERT_EQ(lock.error(), "");
    EXPECT_FALSE(Storage::InstallDatabase(_dir.path()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "locked"));
    EXPECT_EQ(DamagedFiles(), 0);
  }
  EXPECT_EQ(Reopen().PlayerData.diamonds(), 900);
}

TEST_F(SaveServiceOnDisk, ACorruptDatabaseIsKeptAsideAndTheGameGoesOnWithAFreshSave) {
  const std::string oldBytes = "SQLite format 3 -- but the rest was overwritten by a crash";
  std::ofstream(_dir / SqliteStore::kFileName, std::ios::binary) << oldBytes;
  LogCapture log;
  SaveService& save = Reopen();
  EXPECT_EQ(SerializeSave(save.PlayerData), SerializeSave(FreshSave()));
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "moved to"));

  // The damaged file is kept byte for byte beside the new database.
  int kept = 0;
  for (const auto& entry : fs::directory_iterator(_dir.path())) {
    if (entry.path().filename().string().starts_with("prefs.sqlite3.damaged-")) {
      std::ifstream in(entry.path(), std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), oldBytes);
      ++kept;
    }
  }
  EXPECT_EQ(kept, 1);
  ASSERT_TRUE(save.Save());
  EXPECT_EQ(Reopen().PlayerData.luckywheelspins(), 1);
}

}  // namespace
}  // namespace vellomar
