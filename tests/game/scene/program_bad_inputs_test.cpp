// The program itself, run as a player would run it, on a data folder that holds something bad:
// an unreadable save, a save from a newer build, a damaged or write-protected database, a
// write-protected folder, a disk that fills up while the game saves. Each answer is a clear
// line, no crash, and the player's stored progress kept (in place, or aside where the log says).

#include <absl/strings/escaping.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "framework/core/log.h"
#include "game/data/save_codec.h"
#include "game/data/save_service.h"
#include "platform/storage/sqlite_store.h"
#include "support/child_process.h"
#include "support/temp_directory.h"

namespace vellomar {
namespace {

namespace fs = std::filesystem;

const std::string kPlayerKey(SaveService::PLAYER_KEY);
const std::string kKeptKey(SaveService::UNREADABLE_KEY);

// A returning player's progress: diamonds, two levels won, power-ups spent; no skins yet, so the
// game's start (which owns and equips the first skins) writes the save again.
PlayerGameData Progress() {
  PlayerGameData save = FreshSave();
  save.set_diamonds(900);
  save.set_powerupmultiplequantity(2);
  auto& levels = *(*save.mutable_worldprogression())[0].mutable_levelresult();
  levels[0] = Vellox::WON_GOLD;
  levels[1] = Vellox::WON_SILVER;
  return save;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ProgramBadInputs : public ::testing::Test {
 protected:
  fs::path Data() const { return _work / "data"; }
  fs::path Database() const { return Data() / SqliteStore::kFileName; }

  ProgramRun Run(std::vector<std::string> extra = {}, const ProgramLimits& limits = {}) const {
    std::vector<std::string> arguments{"--headless", "--frames", "5", "--data-dir", Data().string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return RunProgram(VELLOMAR_PROGRAM, arguments, _work.path(), limits);
  }

  // Puts `value` under `key` in the data folder's database, as an earlier run (or damage) left it.
  void Store(const std::string& key, const StoredValue& value) const {
    fs::create_directories(Data());
    auto opened = SqliteStore::Open(Database());
    ASSERT_NE(opened.store, nullptr) << opened.error;
    ASSERT_TRUE(opened.store->SetValue(key, value));
  }
  StoreRead<StoredValue> Stored(const std::string& key) const {
    auto opened = SqliteStore::Open(Database());
    if (opened.store == nullptr) return {StoreRead<StoredValue>::Status::Failed, {}, opened.error};
    return opened.store->ReadValue(key);
  }
  // The save in the database, decoded; fails the test when it is not one.
  PlayerGameData StoredSave() const {
    PlayerGameData save;
    const StoreRead<StoredValue> read = Stored(kPlayerKey);
    const std::string* text = std::get_if<std::string>(&read.value);
    EXPECT_TRUE(read.found() && text != nullptr) << read.error;
    if (text != nullptr) {
      const auto failure = DecodeSave(*text, save);
      EXPECT_FALSE(failure.has_value()) << *failure;
    }
    return save;
  }

  // Every line is one answer: no crash, no run cut short by a signal.
  static void ExpectExited(const ProgramRun& run, int code) {
    EXPECT_EQ(run.signal, 0) << run.output;
    EXPECT_EQ(run.exitCode, code) << run.output;
    EXPECT_TRUE(run.LinesWith("runtime error").empty()) << run.output;
    EXPECT_TRUE(run.LinesWith("ERROR: AddressSanitizer").empty()) << run.output;
  }

  TempDirectory _work;
  LogCapture _log;  // the checks' own store logs nothing to the test's output
};

std::string RandomBytes(uint32_t seed, std::size_t count) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
  return bytes;
}

struct UnreadableCase {
  const char* name;
  StoredValue (*stored)();
  const char* why;  // what the error line says
  friend void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }
};

const UnreadableCase kUnreadable[] = {
    // Cut off inside the Base64 text.
    {"TruncatedText",
     [] {
       const std::string text = EncodeSave(Progress());
       return StoredValue{text.substr(0, text.size() / 2 + 1)};
     },
     "the stored text is not valid Base64"},
    // Whole Base64 of a message cut off inside a field.
    {"TruncatedMessage",
     [] {
       const std::string bytes = SerializeSave(Progress());
       return StoredValue{absl::Base64Escape(bytes.substr(0, bytes.size() - 3))};
     },
     "the stored bytes are not a valid PlayerGameData message"},
    {"RandomBytes", [] { return StoredValue{RandomBytes(7, 300)}; }, "the stored text is not valid Base64"},
    {"RandomBytesInBase64", [] { return StoredValue{absl::Base64Escape(RandomBytes(11, 300))}; },
     "the stored bytes are not a valid PlayerGameData message"},
    {"RandomBlob", [] { return StoredValue{StoredBlob{RandomBytes(13, 300)}}; },
     "the stored value is not a text"},
};

class ProgramUnreadableSave : public ProgramBadInputs,
                              public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(ProgramUnreadableSave, IsKeptAsideWhereTheLogSaysAndTheGameStartsFresh) {
  const StoredValue stored = GetParam().stored();
  if (const std::string* text = std::get_if<std::string>(&stored)) {
    PlayerGameData ignored;
    ASSERT_TRUE(DecodeSave(*text, ignored).has_value()) << "the case must not be a readable save";
  }
  Store(kPlayerKey, stored);

  const ProgramRun first = Run();
  ExpectExited(first, 0);
  const auto errors = first.LinesWith("[error]");
  ASSERT_EQ(errors.size(), 1u) << first.output;
  EXPECT_EQ(errors[0], std::string("[error] Error while loading save: ") + GetParam().why);
  // The player or a developer finds the old save from the log: the key and the database file.
  const auto kept = first.LinesWith("could not be read was kept");
  ASSERT_EQ(kept.size(), 1u) << first.output;
  EXPECT_NE(kept[0].find("\"" + kKeptKey + "\""), std::string::npos) << kept[0];
  EXPECT_NE(kept[0].find(Database().string()), std::string::npos) << kept[0];

  // Kept byte for byte and of its kind; the game goes on with a fresh save of its own.
  const StoreRead<StoredValue> copy = Stored(kKeptKey);
  ASSERT_TRUE(copy.found()) << copy.error;
  EXPECT_TRUE(copy.value == stored);
  EXPECT_EQ(StoredSave().diamonds(), 0);

  // The next run reads that fresh save without a complaint, and the copy stays.
  const ProgramRun second = Run();
  ExpectExited(second, 0);
  EXPECT_TRUE(second.LinesWith("[error]").empty()) << second.output;
  EXPECT_TRUE(Stored(kKeptKey).value == stored);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProgramUnreadableSave, ::testing::ValuesIn(kUnreadable),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramBadInputs, ASaveFromANewerBuildKeepsWhatThisBuildDoesNotKnow) {
  // Fields 30 (a number) and 99 (bytes) are no fields of this build's schema.
  const std::string unknown("\xf0\x01\x2a\x9a\x06\x03new", 9);
  const std::string newer = SerializeSave(Progress()) + unknown;
  Store(kPlayerKey, absl::Base64Escape(newer));

  const ProgramRun run = Run();
  ExpectExited(run, 0);
  EXPECT_TRUE(run.LinesWith("[error]").empty()) << run.output;
  EXPECT_FALSE(Stored(kKeptKey).found());
  const PlayerGameData saved = StoredSave();
  // The game saved on its own (the first skins are now owned), and the unknown fields went along.
  EXPECT_GT(saved.unlockedids_size(), 0);
  EXPECT_EQ(saved.diamonds(), 900);
  EXPECT_EQ(saved.worldprogression().at(0).levelresult().at(1), Vellox::WON_SILVER);
  EXPECT_TRUE(SerializeSave(saved).ends_with(unknown));
}

TEST_F(ProgramBadInputs, ADamagedDatabaseIsMovedAsideWholeAndNamed) {
  fs::create_directories(Data());
  const std::string damaged = std::string("SQLite format 3\0", 16) + RandomBytes(5, 2000);
  std::ofstream(Database(), std::ios::binary) << damaged;

  const ProgramRun run = Run();
  ExpectExited(run, 0);
  const auto errors = run.LinesWith("[error]");
  ASSERT_EQ(errors.size(), 1u) << run.output;
  EXPECT_NE(errors[0].find(Database().string()), std::string::npos) << errors[0];
  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(Data())) {
    if (entry.path().filename().string().starts_with("prefs.sqlite3.damaged-")) aside.push_back(entry.path());
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_NE(errors[0].find("moved to " + aside[0].string()), std::string::npos) << errors[0];
  EXPECT_EQ(ReadFile(aside[0]), damaged);
  EXPECT_GT(StoredSave().unlockedids_size(), 0);  // a new store, and the game saved into it
}

// Write protection as a player meets it: the folder and its files belong to the child's user
// (as root the child runs as "nobody"; otherwise it is this test's own user already).
void HandOver(const fs::path& path) {
  if (::geteuid() != 0) return;
  ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0) << path;
  if (fs::is_directory(path)) {
    for (const auto& entry : fs::recursive_directory_iterator(path))
      ASSERT_EQ(::chown(entry.path().c_str(), kNobody, kNobody), 0) << entry.path();
  }
}

constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kReadOnlyFolder =
    kReadOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

struct ProtectedCase {
  const char* name;
  bool withDatabase;     // the folder holds the player's database already
  bool protectFolder;    // the folder is write-protected
  bool protectDatabase;  // the database file is write-protected
  const char* says;      // what the one error line says
};

const ProtectedCase kProtected[] = {
    {"ReadOnlyDatabaseFile", true, false, true, "is read-only"},
    {"ReadOnlyEmptyFolder", false, true, false, "can't be written"},
    {"ReadOnlyFolderWithTheDatabase", true, true, false, "can't be written"},
};

class ProgramProtectedData : public ProgramBadInputs, public ::testing::WithParamInterface<ProtectedCase> {};

TEST_P(ProgramProtectedData, StopsWithTheReasonAndLeavesTheProgressAsItWas) {
  const ProtectedCase& c = GetParam();
  fs::create_directories(Data());
  if (c.withDatabase) Store(kPlayerKey, EncodeSave(Progress()));
  const std::string before = c.withDatabase ? ReadFile(Database()) : "";
  HandOver(Data());
  if (c.protectDatabase) fs::permissions(Database(), kReadOnly);
  if (c.protectFolder) fs::permissions(Data(), kReadOnlyFolder);

  const ProgramRun run = Run({}, ProgramLimits{.fileSizeBytes = std::nullopt, .asOrdinaryUser = true});
  fs::permissions(Data(), fs::perms::owner_all);
  if (c.withDatabase) fs::permissions(Database(), fs::perms::owner_read | fs::perms::owner_write);
  ExpectExited(run, 1);
  const auto errors = run.LinesWith(c.says);
  ASSERT_FALSE(errors.empty()) << run.output;
  EXPECT_NE(errors[0].find(Data().string()), std::string::npos) << errors[0];
  EXPECT_TRUE(run.LinesWith("damaged").empty()) << run.output;
  if (c.withDatabase) {
    EXPECT_EQ(ReadFile(Database()), before);
    EXPECT_EQ(StoredSave().diamonds(), 900);
  } else {
    EXPECT_FALSE(fs::exists(Database()));
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProgramProtectedData, ::testing::ValuesIn(kProtected),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramBadInputs, ADiskThatFillsUpDuringPlayLosesNoStoredProgress) {
  Store(kPlayerKey, EncodeSave(Progress()));
  ASSERT_EQ(Run().exitCode, 0);  // the first skins owned: the save the full disk must keep
  const PlayerGameData before = StoredSave();

  // Room for the database and its shared-memory index, and for only a few saves in its journal;
  // the bot plays on, saving at each level's end, long after the disk is full.
  const ProgramRun full =
      Run({"--autoplay", "--frames", "6000"}, ProgramLimits{.fileSizeBytes = 40000, .asOrdinaryUser = false});
  ExpectExited(full, 0);
  const auto refused = full.LinesWith("[error] Error while saving: ");
  ASSERT_FALSE(refused.empty()) << "the disk never filled up:\n" << full.output;
  EXPECT_NE(refused[0].find(Database().string()), std::string::npos) << refused[0];

  // Whatever was written before the disk filled up is there, and nothing older was lost.
  const PlayerGameData after = StoredSave();
  EXPECT_GE(after.diamonds(), before.diamonds());
  EXPECT_EQ(after.unlockedids_size(), before.unlockedids_size());
  for (const auto& [level, result] : before.worldprogression().at(0).levelresult())
    EXPECT_GE(after.worldprogression().at(0).levelresult().at(level), result) << "level " << level;
  EXPECT_FALSE(Stored(kKeptKey).found());

  // With room again, the next run loads that save and saves as ever.
  const ProgramRun again = Run({"--autoplay", "--frames", "600"});
  ExpectExited(again, 0);
  EXPECT_TRUE(again.LinesWith("[error]").empty()) << again.output;
  EXPECT_GE(StoredSave().diamonds(), after.diamonds());
}

}  // namespace
}  // namespace vellomar
