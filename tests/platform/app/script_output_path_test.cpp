/*
 * Names a script gives for its output files are resolved by ResolveScriptOutput, which returns
 * either a full path inside the working folder or an error with the reason. The fixture builds a
 * temporary folder, makes it the working folder and links it to a second folder outside. The
 * working folder belongs to the whole process, so it is put back after each test.
 */
#include "platform/app/script_output_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/temp_directory.h"

namespace vellomar {
namespace {

namespace fs = std::filesystem;

// Runs in a folder of its own, with a subfolder, a file, a pipe and links in and out.
class ScriptOutputPathTest : public ::testing::Test {
 protected:
  // The old working folder is remembered before anything changes, and the switch comes last, once
  // all entries exist.
  ScriptOutputPathTest() : _previous(fs::current_path()) {
    fs::create_directories(_work / "shots");
    fs::create_directories(_outside / "elsewhere");
    std::ofstream(_work / "old.json") << "{}";
    fs::create_directory_symlink(_outside / "elsewhere", _work / "away");
    fs::create_directory_symlink(_work / "shots", _work / "here");
    fs::create_symlink("/dev/null", _work / "null.json");
    ::mkfifo((_work / "pipe.json").c_str(), 0600);
    fs::current_path(_work.path());
  }
  // This body runs before the members are destroyed, so the process has left the temporary folder
  // by the time it is removed.
  ~ScriptOutputPathTest() override { fs::current_path(_previous); }

  fs::path _previous;
  TempDirectory _work;
  TempDirectory _outside;
};

TEST_F(ScriptOutputPathTest, AFileInsideTheWorkingFolderIsWrittenThere) {
  // The temporary folder may itself be reached through a link, so the expected paths start from
  // its resolved form.
  const fs::path work = fs::canonical(_work.path());
  const struct {
    const char* written;
    fs::path expected;
  } cases[] = {
      {"state.json", work / "state.json"},
      {"shots/menu.png", work / "shots" / "menu.png"},
      {"./shots/./end.png", work / "shots" / "end.png"},
      {"old.json", work / "old.json"},                 // an earlier dump is replaced
      {"here/menu.png", work / "shots" / "menu.png"},  // a link that stays inside
      {"new/folder/state.json", work / "new" / "folder" / "state.json"},
  };
  for (const auto& c : cases) {
    const ScriptOutputPath resolved = ResolveScriptOutput(c.written);
    EXPECT_EQ(resolved.error, "") << c.written;
    EXPECT_EQ(resolved.path, c.expected) << c.written;
  }
}

// Any ".." is refused, even in "shots/..", which would end up inside the folder. The link to
// /dev/null is refused for where it leads, while the pipe lies inside and is refused for its type.
TEST_F(ScriptOutputPathTest, APlaceOutsideOrNotAFileIsRefusedWithTheReason) {
  const std::string outside = (_outside / "x.json").string();
  const struct {
    std::string written;
    const char* reason;
  } cases[] = {
      {"", "the file name is empty"},
      {outside, "is an absolute path"},
      {"/etc/cron.d/job", "is an absolute path"},
      {"../x.json", "climbs out with \"..\""},
      {"shots/../../x.json", "climbs out with \"..\""},
      {"shots/..", "climbs out with \"..\""},
      {"away/x.json", "leads out of the folder the game runs from through a symbolic link"},
      {"shots", "is a folder"},
      {".", "is a folder"},
      {"null.json", "leads out of the folder the game runs from through a symbolic link"},
      {"pipe.json", "is not a regular file"},
  };
  for (const auto& c : cases) {
    const ScriptOutputPath resolved = ResolveScriptOutput(c.written);
    EXPECT_TRUE(resolved.path.empty()) << c.written;
    EXPECT_NE(resolved.error.find(c.reason), std::string::npos) << c.written << ": " << resolved.error;
    EXPECT_EQ(resolved.error.find('\n'), std::string::npos);
  }
  // Resolving refused names must not have created anything outside either.
  EXPECT_FALSE(fs::exists(_outside / "x.json"));
  EXPECT_TRUE(fs::is_empty(_outside / "elsewhere"));
}

}  // namespace
}  // namespace vellomar
