#include "platform/storage/sqlite_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "framework/core/log.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/storage.h"
#include "support/fake_clock.h"
#include "support/temp_directory.h"

namespace vellomar {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A real database of several pages, its journal checkpointed into the file; returns its bytes.
std::string MakeDatabase(const fs::path& file) {
  {
    auto opened = SqliteStore::Open(file);
    EXPECT_NE(opened.store, nullptr);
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
  EXPECT_GT(bytes.size(), 4u * 4096u);
  for (std::size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
  WriteFile(file, bytes);
  return bytes;
}

TEST(SqliteStore, ValuesSurviveClosingAndReopening) {
  TempDirectory dir;
  const fs::path file = dir / SqliteStore::FileName;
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
       const std::string bytes = MakeDatabase(file).substr(0, 2 * 4096);
       WriteFile(file, bytes);
       return bytes;
     }},
    {"CutInsideAPage",
     [](const fs::path& file) {
       const std::string bytes = MakeDatabase(file).substr(0, 4096 + 1000);
       WriteFile(file, bytes);
       return bytes;
     }},
};

class DamagedDatabase : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedDatabase, IsMovedAsideKeptAndReplacedByAnEmptyStore) {
  TempDirectory dir;
  FakeClock clock(MakeUtcTime(2026, 12, 23, 6, 30, 5));
  const fs::path file = dir / SqliteStore::FileName;
  const std::string damagedBytes = GetParam().damage(file);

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
  opened.store.reset();
  EXPECT_EQ(SqliteStore::Open(file).store->GetString("PLAYER_KEY"), "EAUYBSAB");
}

TEST_P(DamagedDatabase, ASecondDamageDoesNotReplaceTheFirstKeptCopy) {
  TempDirectory dir;
  FakeClock clock;
  const fs::path file = dir / SqliteStore::FileName;
  const std::string first = GetParam().damage(file);
  LogCapture log;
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
  auto opened = SqliteStore::Open(dir / "missing-folder" / SqliteStore::FileName);
  EXPECT_EQ(opened.store, nullptr);
  EXPECT_FALSE(opened.error.empty());
  EXPECT_TRUE(opened.movedAside.empty());
}

TEST(Storage, InstallsTheDatabaseOrSaysWhyNot) {
  TempDirectory dir;
  LogCapture log;
  ASSERT_TRUE(Storage::InstallDatabase(dir.path()));
  ASSERT_TRUE(Storage::Store().SetString("k", "v"));
  EXPECT_NE(dynamic_cast<SqliteStore*>(&Storage::Store()), nullptr);
  EXPECT_TRUE(fs::exists(dir / SqliteStore::FileName));

  EXPECT_FALSE(Storage::InstallDatabase(dir / "no" / "such" / "folder"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be opened"));
  EXPECT_NE(dynamic_cast<MemoryStore*>(&Storage::Store()), nullptr);
  Storage::Reset();
}

TEST(Storage, WithoutAnInstalledStoreWarnsOnceAndKeepsValuesInMemory) {
  Storage::Reset();
  LogCapture log;
  ASSERT_TRUE(Storage::Store().SetInt("ingame-rate-us", 1));
  EXPECT_EQ(Storage::Store().GetInt("ingame-rate-us"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  Storage::Reset();
}

}  // namespace
}  // namespace vellomar
