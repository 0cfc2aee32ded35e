/*
 * Covers the game's string tables: which language a run starts in, when the library becomes ready,
 * how texts are looked up, and what happens when a table is missing or broken. Start languages are
 * tested from a table of environments through a lookup function, so the real environment is not
 * read. Some tests load the shipped tables and others write small ones to a temporary folder. The
 * order en, pt, es matters throughout: it gives SelectLocale its indices, sets the order of errors
 * and makes English the fallback.
 */
#include "platform/sdk/localization_string_tables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "framework/core/log.h"
#include "platform/time/time.h"
#include "support/temp_directory.h"

namespace vellomar {
namespace {

struct EnvironmentCase {
  const char* name;
  std::map<std::string, std::string> environment;
  const char* expected;
  // GoogleTest finds this by its name and prints the case's name in messages instead of the raw
  // bytes of the struct.
  friend void PrintTo(const EnvironmentCase& c, std::ostream* out) { *out << c.name; }
};

// Region, encoding and modifier are dropped before matching, so pt_PT.UTF-8@euro gives pt. A
// LANGUAGE list is walked from the left: fr:de:es passes over two languages the game lacks and
// settles on es, without looking at LANG.
const EnvironmentCase kEnvironments[] = {
    {"LanguageListFirst", {{"LANGUAGE", "pt_BR:en"}, {"LANG", "es_ES.UTF-8"}}, "pt"},
    {"SkipsLanguagesWeDoNotHave", {{"LANGUAGE", "fr:de:es"}, {"LANG", "pt_PT.UTF-8"}}, "es"},
    {"LcAllBeforeLang", {{"LC_ALL", "es_MX.UTF-8"}, {"LANG", "pt_BR.UTF-8"}}, "es"},
    {"LangWithEncodingAndModifier", {{"LANG", "pt_PT.UTF-8@euro"}}, "pt"},
    {"UpperCaseAndDash", {{"LANGUAGE", "ES-419"}}, "es"},
    {"PosixLocaleMeansTheFirst", {{"LANG", "C.UTF-8"}}, "en"},
    {"NothingSet", {}, "en"},
};

class StartLanguage : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(StartLanguage, ComesFromTheEnvironment) {
  const auto& values = GetParam().environment;
  // The lookup refers to the map inside the test parameter, which outlives it.
  const EnvironmentLookup lookup = [&values](const char* name) -> std::optional<std::string> {
    const auto found = values.find(name);
    return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
  };
  EXPECT_EQ(
      StringTableLocalization::StartLanguageFromEnvironment(StringTableLocalization::GameLocales(), lookup),
      GetParam().expected);
}

// GoogleTest accepts letters, digits and underscores in these names and needs them to be unique,
// so the case names must stay that way.
INSTANTIATE_TEST_SUITE_P(Cases, StartLanguage, ::testing::ValuesIn(kEnvironments),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StringTableLocalization, OffersEnglishPortugueseAndSpanishInThatOrder) {
  const auto& locales = StringTableLocalization::GameLocales();
  ASSERT_EQ(locales.size(), 3u);
  EXPECT_EQ(locales[0].Code, "en");
  EXPECT_EQ(locales[1].Code, "pt");
  EXPECT_EQ(locales[2].Code, "es");
}

TEST(StringTableLocalization, InitialisesOnTheFrameAfterItWasAskedFor) {
  // The frame count is shared by the whole process, so it is reset before the test and again after
  // it.
  Time::Reset();
  Time::BeginFrame(1.f / 60.f);
  StringTableLocalization library(VELLOMAR_SOURCE_ASSETS "/strings", "pt");
  EXPECT_FALSE(library.IsInitialized());
  const auto operation = library.InitializationOperation();
  EXPECT_FALSE(operation->isDone());
  // No language is selected until initialisation is done, so callers must be ready for a null
  // pointer.
  EXPECT_EQ(library.SelectedLocale(), nullptr);
  Time::BeginFrame(1.f / 60.f);
  EXPECT_TRUE(operation->isDone());
  ASSERT_NE(library.SelectedLocale(), nullptr);
  EXPECT_EQ(library.SelectedLocale()->Code, "pt");
  Time::Reset();
}

TEST(StringTableLocalization, TextsFollowTheSelectedLanguage) {
  StringTableLocalization library(VELLOMAR_SOURCE_ASSETS "/strings", "en");
  ASSERT_TRUE(library.loadErrors().empty());
  int changes = 0;
  library.OnSelectedLocaleChanged.Register(Handler<>::Lambda([&changes] { ++changes; }));
  EXPECT_EQ(library.GetString("Sound"), "Sound");
  library.SelectLocale(2);
  EXPECT_EQ(library.GetString("Sound"), "Sonido");
  // Valid indices are 0 to 2.
  library.SelectLocale(7);  // not a language: nothing changes
  EXPECT_EQ(library.GetString("Sound"), "Sonido");
  EXPECT_EQ(library.GetString("No.Such.Key"), "No.Such.Key");
  // The one change is the switch to Spanish; the refused index did not notify the handler.
  EXPECT_EQ(changes, 1);
}

TEST(StringTableLocalization, EveryShippedLanguageHasTheSameKeys) {
  // A key added to one table only would show the first language's text to the others.
  const auto keys = [](const char* code) {
    std::ifstream in(std::string(VELLOMAR_SOURCE_ASSETS "/strings/") + code + ".json");
    // With the last argument false, a parse error gives a discarded value instead of an exception.
    const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    std::set<std::string> names;
    for (const auto& [key, value] : table.items()) names.insert(key);
    return names;
  };
  const std::set<std::string> english = keys("en");
  // Three empty tables would also compare equal, so the English one must hold something.
  ASSERT_FALSE(english.empty());
  EXPECT_EQ(keys("pt"), english);
  EXPECT_EQ(keys("es"), english);
}

TEST(StringTableLocalization, ABrokenTableIsNamedAndFallsBackToTheFirstLanguage) {
  TempDirectory dir;
  std::ofstream(dir / "en.json") << R"({"Sound": "Sound", "Settings": "Settings"})";
  std::ofstream(dir / "pt.json") << R"({"Sound": 5})";
  std::ofstream(dir / "es.json") << R"({"Sound": )";
  LogCapture log;
  StringTableLocalization library(dir.path(), "pt");
  ASSERT_EQ(library.loadErrors().size(), 2u);
  // Messages name the table by its path under assets/strings, not by the folder it was read from.
  EXPECT_EQ(library.loadErrors()[0].Text(), "assets/strings/pt.json: Sound: expected a text");
  EXPECT_EQ(library.loadErrors()[1].Text(), "assets/strings/es.json: not valid JSON");
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_EQ(library.GetString("Settings"), "Settings");
}

// The start-up check: the first broken table of the language order, the shipped ones pass.
TEST(StringTableLocalization, CheckNamesTheFirstBrokenTable) {
  // The result is an error when there is one, so false means that the tables passed.
  EXPECT_FALSE(
      StringTableLocalization::CheckTables(std::filesystem::path(VELLOMAR_SOURCE_ASSETS) / "strings"));
  TempDirectory dir;
  std::ofstream(dir / "en.json") << R"({"Sound": "Sound"})";
  std::ofstream(dir / "es.json") << R"({"Sound": )";
  // Two tables are bad here, pt absent and es cut off. pt comes first in the language order, so it
  // is the one reported; once it is written below, the check gets as far as es.
  auto missing = StringTableLocalization::CheckTables(dir.path());
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->Text(), "assets/strings/pt.json: the file is missing or unreadable");
  std::ofstream(dir / "pt.json") << R"({"Sound": "Som"})";
  auto broken = StringTableLocalization::CheckTables(dir.path());
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->Text(), "assets/strings/es.json: not valid JSON");
}

}  // namespace
}  // namespace vellomar
