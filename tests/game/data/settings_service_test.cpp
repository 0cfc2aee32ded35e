/*
 * Checks what the settings service makes of its JSON entry in an in-memory store and what it
 * writes back. Most tests put raw text under SETTINGS_KEY, ask for the service and compare
 * CurrentSettings with the expected values; the captured log shows whether the load had to
 * complain. Saving is an explicit step, so a changed member reaches the store through Save and is
 * read back with Load.
 */
#include "game/data/settings_service.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/core/log.h"
#include "support/data_services_fixture.h"

namespace vellomar {
namespace {

using SettingsServiceTest = MemoryStoreTest;

// The first call in a test creates the service, which loads the entry at that moment. Stored text
// and the LogCapture must therefore be in place before it.
SettingsService& Service() { return *ServiceProvider::GetService<SettingsService>(); }

TEST_F(SettingsServiceTest, NoEntryGivesTheDefaultsAndWritesNothingUntilSaved) {
  LogCapture log;
  SettingsService& settings = Service();
  EXPECT_EQ(settings.CurrentSettings, (SettingsData{1.f, 1.f, true}));
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(_store.Has(SettingsService::SETTINGS_KEY).value);

  ASSERT_TRUE(settings.Save());
  // Compared as parsed JSON, so member order and the spelling of numbers do not matter.
  const nlohmann::json stored = nlohmann::json::parse(_store.GetString(SettingsService::SETTINGS_KEY));
  EXPECT_EQ(stored, nlohmann::json::parse(R"({"VolumeSFX": 1.0, "VolumeMusic": 1.0, "IsVolumeOn": true})"));
}

TEST_F(SettingsServiceTest, ToggledTwiceAndSavedStoresTheValueItHadBefore) {
  ASSERT_TRUE(_store.SetString(SettingsService::SETTINGS_KEY,
                               R"({"VolumeSFX": 0.5, "VolumeMusic": 0.25, "IsVolumeOn": false})"));
  SettingsService& settings = Service();
  // The flag goes false, true, false. The volumes 0.5 and 0.25 are exact in binary, so they can be
  // compared for equality after the trip through text.
  settings.CurrentSettings.IsVolumeOn = !settings.CurrentSettings.IsVolumeOn;
  settings.CurrentSettings.IsVolumeOn = !settings.CurrentSettings.IsVolumeOn;
  ASSERT_TRUE(settings.Save());
  settings.Load();
  EXPECT_EQ(settings.CurrentSettings, (SettingsData{0.5f, 0.25f, false}));

  // A value that differs from the stored one shows that Save really writes; the toggles above
  // would also pass if it left the entry alone.
  settings.CurrentSettings.IsVolumeOn = true;
  ASSERT_TRUE(settings.Save());
  settings.Load();
  EXPECT_TRUE(settings.CurrentSettings.IsVolumeOn);
}

struct BrokenCase {
  const char* name;
  const char* stored;
  SettingsData expected;
  const char* named;  // what the warning names
  friend void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }
};

// Each member falls back on its own: LacksMembers keeps its 0.3 while the other two become 1 and
// true. A volume out of range is replaced by the default, not clamped, so -3 gives 1 and not 0.
// 1e300 is a valid double but exceeds the largest float, about 3.4e38.
const BrokenCase kBroken[] = {
    {"NotJson", "{\"VolumeSFX\": 0.5,", {1.f, 1.f, true}, "not valid JSON"},
    {"NotAnObject", "[0.5, 0.5, false]", {1.f, 1.f, true}, "not a JSON object"},
    {"LacksMembers", R"({"VolumeMusic": 0.3})", {1.f, 0.3f, true}, "VolumeSFX, IsVolumeOn"},
    {"WrongKinds",
     R"({"VolumeSFX": "loud", "VolumeMusic": 0.2, "IsVolumeOn": 1})",
     {1.f, 0.2f, true},
     "VolumeSFX, IsVolumeOn"},
    {"VolumesOutOfRange",
     R"({"VolumeSFX": -3, "VolumeMusic": 250, "IsVolumeOn": false})",
     {1.f, 1.f, false},
     "\"SETTINGS_KEY\" were partly unusable (it lacks or has unusable VolumeSFX, VolumeMusic)"},
    {"VolumeTooLargeForAFloat",
     R"({"VolumeSFX": 0.5, "VolumeMusic": 1e300, "IsVolumeOn": true})",
     {0.5f, 1.f, true},
     "VolumeMusic"},
};

class BrokenSettings : public MemoryStoreTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSettings, FallBackToTheDefaultsForWhatIsMissingWithOneWarning) {
  ASSERT_TRUE(_store.SetString(SettingsService::SETTINGS_KEY, GetParam().stored));
  LogCapture log;
  EXPECT_EQ(Service().CurrentSettings, GetParam().expected);
  // One line in total and one warning together rule out a separate message for each bad member.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, GetParam().named));
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenSettings, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsServiceTest, TheEndsOfTheVolumeRangeAreKept) {
  ASSERT_TRUE(_store.SetString(SettingsService::SETTINGS_KEY,
                               R"({"VolumeSFX": 0, "VolumeMusic": 1, "IsVolumeOn": true})"));
  LogCapture log;
  // The default music volume is also 1, so for that member only the empty log tells a kept value
  // from a replaced one.
  EXPECT_EQ(Service().CurrentSettings, (SettingsData{0.f, 1.f, true}));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsServiceTest, AStoreThatRefusesTheWriteIsReported) {
  LogCapture log;
  _store.FailWrites("read-only file system");
  EXPECT_FALSE(Service().Save());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "read-only file system"));
}

}  // namespace
}  // namespace vellomar
