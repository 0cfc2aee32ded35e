/*
 * Runs the save program as a separate process through the shell and checks its exit code, its two
 * output streams and what it leaves in the database. Each test seeds the data folder through the
 * game's own codec and store, runs the tool, then reads the keys back over a new connection. Two
 * rules run through the cases: a replaced save is kept under another key, and a refused or failed
 * command leaves the stored save as it was.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "game/data/save_codec.h"
#include "game/data/save_json.h"
#include "game/data/save_service.h"
#include "platform/storage/sqlite_store.h"
#include "support/late_game_save.h"
#include "support/sqlite_lock.h"
#include "support/temp_directory.h"

namespace vellomar {
namespace {

namespace fs = std::filesystem;

// Where the first replaced save is expected; later ones get a numbered suffix, starting with ".2".
constexpr std::string_view kReplacedKey = "PLAYER_KEY.before-vellomar-save";

struct ToolRun {
  // Stays -1 when the shell did not exit normally, which no expected code matches.
  int exitCode = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened reads as empty text, not as an error.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// Runs the program with `arguments` (already quoted where needed), capturing both streams.
class SaveTool : public ::testing::Test {
 protected:
  ToolRun Tool(const std::string& arguments) {
    const fs::path out = _scratch / "out.txt";
    const fs::path err = _scratch / "err.txt";
    // The redirections come last, so `arguments` may carry its own "< file" for standard input.
    // Paths stand in single quotes to survive spaces.
    const std::string command = std::string("'") + VELLOMAR_SAVE_PROGRAM + "' " + arguments + " > '" +
                                out.string() + "' 2> '" + err.string() + "'";
    const int status = std::system(command.c_str());
    // system() returns a wait status, not the exit code, so it has to be unpacked. Both files are
    // read before returning because the next run overwrites them.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
  }

  std::string DataDir(const TempDirectory& folder) { return "--data-dir '" + folder.path().string() + "'"; }

  // Returns void because the ASSERT macros need it; a failure here leaves only this helper, not
  // the calling test.
  static void Store(const TempDirectory& folder, std::string_view key, const std::string& text) {
    SqliteStore::OpenResult opened = SqliteStore::Open(folder / SqliteStore::kFileName);
    ASSERT_TRUE(opened.store) << opened.error;
    ASSERT_TRUE(opened.store->SetString(key, text));
  }
  static std::string Stored(const TempDirectory& folder, std::string_view key) {
    SqliteStore::OpenResult opened = SqliteStore::Open(folder / SqliteStore::kFileName);
    // Failures come back as text in parentheses, characters Base64 does not use, so they cannot
    // pass for a stored save and show up readably in a failed comparison.
    if (!opened.store) return "(no store: " + opened.error + ")";
    const StoreRead<std::string> read = opened.store->ReadString(key);
    return read.found() ? read.value : "(missing)";
  }

  // Kept apart from the data folder, so captured output and JSON inputs never mix with what the
  // tool is examined on.
  TempDirectory _scratch;
  TempDirectory _data;
};

// The sample save carries unknown fields and an unnamed result value, so byte equality proves that
// the JSON form loses none of them.
TEST_F(SaveTool, ALateGameSaveGoesThroughJsonAndBackByteForByte) {
  const std::string stored = EncodeSave(LateGameSave());
  Store(_data, SaveService::PLAYER_KEY, stored);
  const ToolRun shown = Tool("show " + DataDir(_data));
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_EQ(shown.out, SaveToJson(LateGameSave()));
  WriteFile(_scratch / "save.json", shown.out);

  // Into a fresh folder: the very text the game stored.
  TempDirectory other;
  const ToolRun written = Tool("write " + DataDir(other) + " '" + (_scratch / "save.json").string() + "'");
  ASSERT_EQ(written.exitCode, 0) << written.err;
  EXPECT_EQ(Stored(other, SaveService::PLAYER_KEY), stored);
  EXPECT_EQ(Stored(other, kReplacedKey), "(missing)");  // nothing was there to keep

  // Back over the same save: nothing changes, nothing is copied.
  const ToolRun again = Tool("write " + DataDir(_data) + " - < '" + (_scratch / "save.json").string() + "'");
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_NE(again.err.find("is this one already"), std::string::npos) << again.err;
  EXPECT_EQ(Stored(_data, SaveService::PLAYER_KEY), stored);
  EXPECT_EQ(Stored(_data, kReplacedKey), "(missing)");
}

// Three saves pass through the main key: the late-game one, then 10 diamonds, then 20. At the end
// 20 is current, the late-game save still has the first backup key and 10 sits under ".2", so a
// second write must not overwrite the first backup.
TEST_F(SaveTool, EveryReplacedSaveIsKeptUnderAKeyOfItsOwn) {
  const std::string first = EncodeSave(LateGameSave());
  Store(_data, SaveService::PLAYER_KEY, first);
  WriteFile(_scratch / "a.json", R"({"Diamonds": 10})");
  WriteFile(_scratch / "b.json", R"({"Diamonds": 20})");

  const ToolRun a = Tool("write " + DataDir(_data) + " '" + (_scratch / "a.json").string() + "'");
  ASSERT_EQ(a.exitCode, 0) << a.err;
  EXPECT_NE(a.err.find("kept under \"PLAYER_KEY.before-vellomar-save\""), std::string::npos) << a.err;
  const ToolRun b = Tool("write " + DataDir(_data) + " '" + (_scratch / "b.json").string() + "'");
  ASSERT_EQ(b.exitCode, 0) << b.err;

  // Built from empty messages with just the diamonds set: the JSON replaces the whole save, and
  // nothing of the late-game one is merged in.
  PlayerGameData twenty;
  twenty.set_diamonds(20);
  PlayerGameData ten;
  ten.set_diamonds(10);
  EXPECT_EQ(Stored(_data, SaveService::PLAYER_KEY), EncodeSave(twenty));
  EXPECT_EQ(Stored(_data, kReplacedKey), first);
  EXPECT_EQ(Stored(_data, std::string(kReplacedKey) + ".2"), EncodeSave(ten));
}

struct RefusalCase {
  const char* name;
  const char* arguments;  // after the command; FILE stands for the JSON file
  const char* json;
  int exitCode;
  const char* message;
  // Found by GoogleTest through argument-dependent lookup, so a failure prints the case name
  // instead of raw bytes.
  friend void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }
};

// Each name becomes part of a test name, so it must be unique and free of spaces and punctuation.
// Rows with empty JSON do not mention FILE; the empty file written for them goes unused.
const RefusalCase kRefusals[] = {
    {"FieldOfTheWrongType", "write FILE", R"({"Diamonds": "many"})", 2,
     "bad.json: Diamonds: expected a whole number, got \"many\""},
    {"NotAField", "write FILE", R"({"Gems": 1})", 2, "bad.json: Gems: not a field of the save schema here"},
    {"NoFile", "write", "", 2, "write takes one file (or - for standard input)"},
    {"FolderAsFile", "write .", "", 2, ".: not a readable file"},
    {"UnknownCommand", "dump", "", 2, "unknown command dump"},
    {"UnknownOption", "show --verbose", "", 2, "unknown option --verbose"},
};

class SaveToolRefusal : public SaveTool, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SaveToolRefusal, SaysWhyAndLeavesTheSaveAlone) {
  const std::string stored = EncodeSave(LateGameSave());
  Store(_data, SaveService::PLAYER_KEY, stored);
  WriteFile(_scratch / "bad.json", GetParam().json);
  std::string arguments = GetParam().arguments;
  // The path is known only at run time, so it is put in here: "write FILE" becomes write
  // '<scratch>/bad.json', the 4 being the length of the placeholder.
  if (const std::size_t file = arguments.find("FILE"); file != std::string::npos)
    arguments.replace(file, 4, "'" + (_scratch / "bad.json").string() + "'");
  // The option stands before the command here and after it in the other tests, so both orders are
  // covered.
  const ToolRun run = Tool("--data-dir '" + _data.path().string() + "' " + arguments);
  EXPECT_EQ(run.exitCode, GetParam().exitCode);
  // A substring match, since the folder in front of "bad.json" differs from run to run.
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
  EXPECT_EQ(Stored(_data, SaveService::PLAYER_KEY), stored);
  EXPECT_EQ(Stored(_data, kReplacedKey), "(missing)");
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveToolRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveTool, AFolderWithoutASaveShowsTheFreshSaveAndGetsNoDatabase) {
  const ToolRun run = Tool("show " + DataDir(_data));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  PlayerGameData shown;
  // nullopt means the JSON was parsed without an error.
  ASSERT_EQ(SaveFromJson(run.out, shown), std::nullopt);
  EXPECT_EQ(SerializeSave(shown), SerializeSave(FreshSave()));
  EXPECT_NE(run.err.find("this is the fresh save"), std::string::npos);
  // Checked on the file system rather than through Stored, which would open the store itself.
  EXPECT_FALSE(fs::exists(_data / SqliteStore::kFileName));
}

TEST_F(SaveTool, AnUnreadableSaveIsReportedNotShownAsFresh) {
  // The spaces and the "!" are outside the Base64 alphabet, so decoding fails at the first step.
  Store(_data, SaveService::PLAYER_KEY, "not a save!");
  const ToolRun run = Tool("show " + DataDir(_data));
  EXPECT_EQ(run.exitCode, 1);
  // Standard output must stay empty, or a redirected "show" would leave a file that looks like a
  // save and could be written back.
  EXPECT_TRUE(run.out.empty());
  EXPECT_NE(run.err.find("cannot be read: the stored text is not valid Base64"), std::string::npos)
      << run.err;
}

TEST_F(SaveTool, ASaveLockedByARunningGameIsNotReplaced) {
  const std::string stored = EncodeSave(LateGameSave());
  Store(_data, SaveService::PLAYER_KEY, stored);
  WriteFile(_scratch / "a.json", R"({"Diamonds": 10})");
  {
    // Exclusive mode shuts out readers as well, so the tool cannot even read the current save. The
    // inner block ends the lock before Stored opens the same file below, and the lock's own row is
    // rolled back with it.
    SqliteLock lock(_data / SqliteStore::kFileName, /*exclusive=*/true);
    const ToolRun run = Tool("write " + DataDir(_data) + " '" + (_scratch / "a.json").string() + "'");
    EXPECT_EQ(run.exitCode, 1) << run.err;
  }
  EXPECT_EQ(Stored(_data, SaveService::PLAYER_KEY), stored);
}

}  // namespace
}  // namespace vellomar
