/*
 * Tests how the game picks its data folder and gets it ready for use. ChooseDataDirectory is
 * checked with a table of sources: the command line, VELLOMAR_DATA_DIR, XDG_DATA_HOME and HOME, in
 * that order. PrepareDataDirectory goes further and works on the disk, creating the folder or
 * explaining why it can't be used. Both return a path together with an error text, and in these
 * cases one of the two is empty.
 */
#include "platform/storage/data_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "support/temp_directory.h"

namespace vellomar {
namespace {

EnvironmentLookup Environment(std::map<std::string, std::string> values) {
  // The map is moved into the lookup, which therefore stays valid after this function has
  // returned.
  return [values = std::move(values)](const char* name) -> std::optional<std::string> {
    const auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
  };
}

struct ChoiceCase {
  const char* name;
  std::optional<std::filesystem::path> commandLine;
  std::map<std::string, std::string> environment;
  const char* expected;  // nullptr: no folder can be chosen
  friend void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }
};

// The command line and VELLOMAR_DATA_DIR name the folder itself and are used as given.
// XDG_DATA_HOME and HOME name a base, so /xdg becomes /xdg/vellomar and /h becomes
// /h/.local/share/vellomar. An empty value on the command line or in a variable falls through to
// the next source.
const ChoiceCase kChoices[] = {
    {"CommandLineFirst", "/cli", {{"VELLOMAR_DATA_DIR", "/env"}, {"HOME", "/home/p"}}, "/cli"},
    {"OwnVariableNext", std::nullopt, {{"VELLOMAR_DATA_DIR", "/env"}, {"XDG_DATA_HOME", "/xdg"}}, "/env"},
    {"XdgDataHome", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/vellomar"},
    {"HomeFallback", std::nullopt, {{"HOME", "/home/p"}}, "/home/p/.local/share/vellomar"},
    {"EmptyValuesAreUnset",
     "",
     {{"VELLOMAR_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/h"}},
     "/h/.local/share/vellomar"},
    {"RelativeXdgIsIgnored",
     std::nullopt,
     {{"XDG_DATA_HOME", "relative"}, {"HOME", "/h"}},
     "/h/.local/share/vellomar"},
    {"NothingSet", std::nullopt, {}, nullptr},
};

class DataDirectoryChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DataDirectoryChoice, FollowsTheOrderOfSources) {
  const ChoiceCase& c = GetParam();
  const DataDirectoryResult result = ChooseDataDirectory(c.commandLine, Environment(c.environment));
  // Without a source there must be an error and no path, so a caller can test either one.
  if (c.expected == nullptr) {
    EXPECT_TRUE(result.path.empty());
    EXPECT_FALSE(result.error.empty());
  } else {
    EXPECT_EQ(result.path, std::filesystem::path(c.expected));
    EXPECT_TRUE(result.error.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Sources, DataDirectoryChoice, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrepareDataDirectory, CreatesTheMissingFolderWithItsParents) {
  TempDirectory dir;
  // The folders a, b and vellomar are all absent at this point, so three levels have to be
  // created.
  const auto result =
      PrepareDataDirectory(std::nullopt, Environment({{"XDG_DATA_HOME", (dir / "a/b").string()}}));
  EXPECT_EQ(result.path, dir / "a/b/vellomar");
  EXPECT_TRUE(std::filesystem::is_directory(result.path));
}

TEST(PrepareDataDirectory, AFileInTheWayIsAnError) {
  TempDirectory dir;
  // A plain file now holds the name that the folder needs.
  std::ofstream(dir / "taken") << "x";
  const auto result = PrepareDataDirectory(dir / "taken", Environment({}));
  EXPECT_TRUE(result.path.empty());
  EXPECT_NE(result.error.find("taken"), std::string::npos);
}

// Root writes whatever the mode says, so the check runs in a child that gives root up.
void PrepareAsUser(const std::filesystem::path& folder) {
  // The group has to change first, because after setuid the process no longer has the right to
  // change it. Exit code 3 tells a failure to give up root apart from a wrong result, which exits
  // with 1.
  if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(3);
  const auto result = PrepareDataDirectory(folder, Environment({}));
  // The message must name the folder and give the system's reason, not just report a failure.
  const bool refused = result.path.empty() && result.error.find(folder.string()) != std::string::npos &&
                       result.error.find("can't be written: Permission denied") != std::string::npos;
  std::_Exit(refused ? 0 : 1);
}

TEST(PrepareDataDirectory, AFolderThatCannotBeWrittenIsAnError) {
  TempDirectory dir;
  namespace fs = std::filesystem;
  fs::create_directory(dir / "locked");
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
  // In this style GoogleTest starts the test program afresh for the child and runs this test again
  // up to the EXPECT_EXIT, so the setup above happens in the child as well.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child reports through its exit code, 0 meaning that the folder was refused as expected;
  // the empty pattern accepts whatever it printed.
  EXPECT_EXIT(PrepareAsUser(dir / "locked"), ::testing::ExitedWithCode(0), "");
  fs::permissions(dir / "locked", fs::perms::owner_all);
}

}  // namespace
}  // namespace vellomar
