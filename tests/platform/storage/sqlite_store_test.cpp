/*
 * Exercises the SQLite store on real files, and the Storage slot that installs it for the whole
 * process. The central rule is what Open does with a file it can't use: a damaged one is moved
 * aside under a dated name and replaced by an empty store, while a locked, read-only or
 * uncreatable one is refused and left alone. Helpers build a database, damage it in several ways
 * and return the resulting bytes, so the tests can check that the copy kept is exact. Scopes
 * matter here, since leaving one closes the connection and writes the journal back into the main
 * file.
 */
#include "platform/storage/sqlite_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "framework/core/log.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/storage.h"
#include "support/fake_clock.h"
#include "support/sqlite_lock.h"
#include "support/temp_directory.h"

namespace vellomar {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
  // Binary mode and stream iterators keep the bytes as they are, white space included, for exact
  // comparison.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  // The temporary stream is closed at the end of the statement, so the bytes are in the file when
  // the function returns.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A real database of several pages, its journal checkpointed into the file; returns its bytes.
std::string MakeDatabase(const fs::path& file) {
  {
    auto opened = SqliteStore::Open(file);
    EXPECT_NE(opened.store, nullptr);
    // 64 values of 500 bytes make 32000 bytes of text, which needs at least eight pages of 4096
    // bytes.
    for (int i = 0; i < 64; ++i) {
      EXPECT_TRUE(opened.store->SetString("key" + std::to_string(i), std::string(500, 'a' + i % 26)));
    }
  }  // closing checkpoints the journal into the file
  return ReadFile(file);
}

// A real database whose b-tree pages past the first are overwritten: the header still reads
// as SQLite, only a look at the pages finds the damage.
std::string MakeCorruptDatabase(const fs::path& file) {
  std::string bytes = MakeDatabase(file);
  // The loop below writes up to byte 12287, so the file must be longer than that.
  EXPECT_GT(bytes.size(), 4u * 4096u);
  // Starts at 4096 to spare the first page, which holds the SQLite header, and overwrites the
  // second and third.
  for (std::size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
  WriteFile(file, bytes);
  return bytes;
}

TEST(SqliteStore, ValuesSurviveClosingAndReopening) {
  TempDirectory dir;
  const fs::path file = dir / SqliteStore::kFileName;
  {
    auto opened = SqliteStore::Open(file);
    ASSERT_NE(opened.store, nullptr) << opened.error;
    ASSERT_TRUE(opened.store->SetString("PLAYER_KEY", "EAUYBSAB"));
    ASSERT_TRUE(opened.store->SetInt("nf-1", 17));
    // Written through the write-ahead journal.
    EXPECT_TRUE(fs::exists(dir / "prefs.sqlite3-wal"));
  }
  auto reopened = SqliteStore::Open(file);
  ASSERT_NE(reopened.store, nullptr) << reopened.error;
  EXPECT_EQ(reopened.store->GetString("PLAYER_KEY"), "EAUYBSAB");
  EXPECT_EQ(reopened.store->GetInt("nf-1"), 17);
  EXPECT_TRUE(reopened.movedAside.empty());
}

struct DamageCase {
  const char* name;
  // Leaves a damaged file at the path and returns its bytes, against which the copy moved aside is
  // compared.
  std::string (*damage)(const fs::path& file);
  friend void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }
};

const DamageCase kDamages[] = {
    {"NotADatabase",
     [](const fs::path& file) {
       const std::string bytes = "CgUQBRgFIAE= this is a text file, not a database\n";
       WriteFile(file, bytes);
       return bytes;
     }},
    {"CorruptPages", MakeCorruptDatabase},
    // Cut off, as a copy onto a full disk leaves it: at a page boundary and inside a page.
    {"CutAtAPage",
     [](const fs::path& file) {
       // Keeps 8192 bytes, exactly two pages, so the file's size alone doesn't look wrong.
       const std::string bytes = MakeDatabase(file).substr(0, 2 * 4096);
       WriteFile(file, bytes);
       return bytes;
     }},
    {"CutInsideAPage",
     [](const fs::path& file) {
       // Keeps 5096 bytes: the first page and 1000 bytes of the second.
       const std::string bytes = MakeDatabase(file).substr(0, 4096 + 1000);
       WriteFile(file, bytes);
       return bytes;
     }},
};

class DamagedDatabase : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedDatabase, IsMovedAsideKeptAndReplacedByAnEmptyStore) {
  TempDirectory dir;
  // The name of the moved file carries the UTC time, so 06:30:05 on this clock must appear as
  // T063005Z.
  FakeClock clock(MakeUtcTime(2026, 12, 23, 6, 30, 5));
  const fs::path file = dir / SqliteStore::kFileName;
  const std::string damagedBytes = GetParam().damage(file);

  // Starts after the damage is done, so the single error counted below comes from Open.
  LogCapture log;
  auto opened = SqliteStore::Open(file);
  ASSERT_NE(opened.store, nullptr) << opened.error;
  EXPECT_EQ(opened.movedAside, dir / "prefs.sqlite3.damaged-20261223T063005Z");
  EXPECT_EQ(ReadFile(opened.movedAside), damagedBytes);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "moved to " + opened.movedAside.string()));

  // The fresh store works and persists.
  EXPECT_FALSE(opened.store->Has("key1").value);
  ASSERT_TRUE(opened.store->SetString("PLAYER_KEY", "EAUYBSAB"));
  // Closes the store before the file is opened again, so the value read next comes from the disk.
  opened.store.reset();
  EXPECT_EQ(SqliteStore::Open(file).store->GetString("PLAYER_KEY"), "EAUYBSAB");
}

TEST_P(DamagedDatabase, ASecondDamageDoesNotReplaceTheFirstKeptCopy) {
  TempDirectory dir;
  // The clock is not advanced between the two moves, so the time alone can't tell the copies apart
  // and the second needs a different name.
  FakeClock clock;
  const fs::path file = dir / SqliteStore::kFileName;
  const std::string first = GetParam().damage(file);
  LogCapture log;
  // The result of Open is a temporary, so its new store is closed again before the next line
  // overwrites the file.
  const fs::path firstAside = SqliteStore::Open(file).movedAside;
  WriteFile(file, "second broken file");
  const fs::path secondAside = SqliteStore::Open(file).movedAside;
  ASSERT_FALSE(secondAside.empty());
  EXPECT_NE(firstAside, secondAside);
  EXPECT_EQ(ReadFile(firstAside), first);
  EXPECT_EQ(ReadFile(secondAside), "second broken file");
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedDatabase, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteStore, AFileThatCannotBeCreatedIsAnErrorNotAMove) {
  TempDirectory dir;
  LogCapture log;
  // Open does not create the parent folder, and with no file there is nothing to move aside.
  auto opened = SqliteStore::Open(dir / "missing-folder" / SqliteStore::kFileName);
  EXPECT_EQ(opened.store, nullptr);
  EXPECT_FALSE(opened.error.empty());
  EXPECT_TRUE(opened.movedAside.empty());
}

// Every file of the folder whose name starts with "prefs.sqlite3.damaged".
int DamagedCopies(const fs::path& folder) {
  int copies = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    copies += entry.path().filename().string().starts_with("prefs.sqlite3.damaged") ? 1 : 0;
  return copies;
}

TEST(SqliteStore, AWriteAnotherConnectionHoldsBackFailsAndChangesNothing) {
  TempDirectory dir;
  const fs::path file = dir / SqliteStore::kFileName;
  auto opened = SqliteStore::Open(file);
  ASSERT_NE(opened.store, nullptr) << opened.error;
  ASSERT_TRUE(opened.store->SetString("PLAYER_KEY", "EAUYBSAB"));
  {
    // This lock holds back writers but lets readers through, which is why the GetString below
    // still succeeds.
    SqliteLock lock(file, /*exclusive=*/false);
    ASSERT_EQ(lock.error(), "");
    const StoreResult written = opened.store->SetString("PLAYER_KEY", "CAcQBRgFIAE=");
    EXPECT_FALSE(written.ok);
    // The reason has to reach the caller, so that a busy database can be told from other failures.
    EXPECT_NE(written.error.find("locked"), std::string::npos) << written.error;
    EXPECT_FALSE(opened.store->SetInt("nf-1", 3).ok);
    EXPECT_FALSE(opened.store->Delete("PLAYER_KEY").ok);
    // Reads still see the last committed value.
    EXPECT_EQ(opened.store->GetString("PLAYER_KEY"), "EAUYBSAB");
  }
  // The statements are reusable after the failure.
  ASSERT_TRUE(opened.store->SetString("PLAYER_KEY", "CAcQBRgFIAE="));
  EXPECT_EQ(opened.store->GetString("PLAYER_KEY"), "CAcQBRgFIAE=");
}

TEST(SqliteStore, ADatabaseLockedByAnotherConnectionIsLeftInPlace) {
  TempDirectory dir;
  FakeClock clock;
  const fs::path file = dir / SqliteStore::kFileName;
  {
    // Created and closed in its own scope, so the lock taken below is the one thing in the way of
    // the next Open.
    auto first = SqliteStore::Open(file);
    ASSERT_TRUE(first.store->SetString("PLAYER_KEY", "EAUYBSAB"));
  }
  LogCapture log;
  {
    SqliteLock lock(file, /*exclusive=*/true);
    ASSERT_EQ(lock.error(), "");
    auto opened = SqliteStore::Open(file);
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_NE(opened.error.find("locked"), std::string::npos) << opened.error;
    // A lock says nothing about the state of the file. Moving it aside would take good data away
    // from the connection that is using it.
    EXPECT_TRUE(opened.movedAside.empty());
    EXPECT_EQ(DamagedCopies(dir.path()), 0);
  }
  auto reopened = SqliteStore::Open(file);
  ASSERT_NE(reopened.store, nullptr) << reopened.error;
  EXPECT_EQ(reopened.store->GetString("PLAYER_KEY"), "EAUYBSAB");
}

// Opening a write-protected file as an ordinary user: the store is refused, the file untouched.
// Root writes whatever the mode says, so the check runs in a child that gives root up.
void OpenReadOnlyFileAsUser(const fs::path& file) {
  // The group is given up before the user, because a process that is no longer root can't change
  // its group.
  if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(3);
  auto opened = SqliteStore::Open(file);
  // Refusal means three things together: no store, an error that says read-only, and nothing moved
  // aside.
  const bool refused = opened.store == nullptr && opened.error.find("read-only") != std::string::npos &&
                       opened.movedAside.empty();
  std::_Exit(refused ? 0 : 1);
}

TEST(SqliteStore, AReadOnlyDatabaseFileIsRefused) {
  TempDirectory dir;
  const fs::path file = dir / SqliteStore::kFileName;
  const std::string bytes = MakeDatabase(file);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Others may enter the folder and read in it, so the child can still reach the file after giving
  // up root, but may not write there.
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  // The child is a fresh start of the test program that runs this test again from the top, so it
  // prepares a folder of its own.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(OpenReadOnlyFileAsUser(file), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadFile(file), bytes);
  EXPECT_EQ(DamagedCopies(dir.path()), 0);
}

TEST(Storage, InstallsTheDatabaseOrSaysWhyNot) {
  TempDirectory dir;
  LogCapture log;
  ASSERT_TRUE(Storage::InstallDatabase(dir.path()));
  ASSERT_TRUE(Storage::Store().SetString("k", "v"));
  // The slot hands out the base type, so the cast is what shows that the database is behind it.
  EXPECT_NE(dynamic_cast<SqliteStore*>(&Storage::Store()), nullptr);
  EXPECT_TRUE(fs::exists(dir / SqliteStore::kFileName));

  // A failed install does not keep the database installed before it: the slot falls back to a
  // memory store, so Store() remains usable but its values are not saved.
  EXPECT_FALSE(Storage::InstallDatabase(dir / "no" / "such" / "folder"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be opened"));
  EXPECT_NE(dynamic_cast<MemoryStore*>(&Storage::Store()), nullptr);
  // The slot is shared by the whole process, so it is emptied for the tests that follow.
  Storage::Reset();
}

TEST(Storage, WithoutAnInstalledStoreWarnsOnceAndKeepsValuesInMemory) {
  Storage::Reset();
  LogCapture log;
  ASSERT_TRUE(Storage::Store().SetInt("ingame-rate-us", 1));
  // This second call to Store() must return the same memory store, as it finds the value just set,
  // and must not warn again.
  EXPECT_EQ(Storage::Store().GetInt("ingame-rate-us"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  Storage::Reset();
}

}  // namespace
}  // namespace vellomar
