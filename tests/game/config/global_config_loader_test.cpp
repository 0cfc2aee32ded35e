/*
 * Tests the loading of the whole configuration from two sides. The shipped content is loaded as it
 * is and held to the counts and kinds of rewards and levels expected of it. The other tests write
 * a minimal valid content into temporary assets, change it, install it and load again. A load
 * gives either a value or an error, and the error tests compare its complete text, so file, field
 * path and wording are all fixed here. The last test covers GlobalConfig::Load, which remembers a
 * failure between calls.
 */
#include "game/config/global_config_loader.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "framework/core/log.h"
#include "platform/assets/assets.h"
#include "support/temp_assets.h"

namespace vellomar {
namespace {

using testing_support::TempAssets;
using testing_support::WriteMinimalContent;

// Counts entries, not distinct rewards: one listed twice counts twice. The pointers must not be
// null.
int CountIf(const RewardsDatabase& page, const std::function<bool(const Reward&)>& test) {
  int count = 0;
  for (const Reward* reward : page.Rewards) count += test(*reward) ? 1 : 0;
  return count;
}

TEST(GlobalConfigLoader, TheShippedContentIsComplete) {
  const LoadResult<GlobalConfig> loaded = GlobalConfigLoader::Load();
  // ASSERT, because everything below reads the loaded value, which a failed load does not have.
  ASSERT_TRUE(loaded) << loaded.error->Text();
  const GlobalConfig& config = *loaded.value;

  ASSERT_GE(config.WorldConfigs.size(), 3u);
  // Levels are compared by address. A level named twice is loaded as one shared object, so it
  // would enter the set once: three worlds with one repeated level give 74 instead of 75.
  std::set<const LevelAsset*> levels;
  for (const WorldConfig* world : config.WorldConfigs) {
    ASSERT_EQ(world->Levels.size(), 25u) << world->Name;
    for (const LevelAsset* level : world->Levels) {
      levels.insert(level);
      ASSERT_NE(level->Level().GradientTexture, nullptr);
    }
  }
  EXPECT_EQ(levels.size(), config.WorldConfigs.size() * 25) << "a level is used twice";

  // Both pages must open with a reward that needs no ad, and must also hold at least one reward
  // bought by watching an ad and one with a price. The order of the entries in the content
  // therefore matters.
  for (const RewardsDatabase* page : {&config.ShopConfig.SkinsPage, &config.ShopConfig.RacketPage}) {
    ASSERT_GE(page->Rewards.size(), 6u);
    const Reward& first = *page->Rewards.front();
    EXPECT_FALSE(first.IsAdPurchase) << first.Name;
    EXPECT_GE(CountIf(*page, [](const Reward& r) { return r.IsAdPurchase; }), 1);
    EXPECT_GE(CountIf(*page, [](const Reward& r) { return !r.IsAdPurchase && r.Cost > 0; }), 1);
  }
  // The count of balls equals the size of the page, so no other type may appear on it.
  EXPECT_EQ(CountIf(config.ShopConfig.SkinsPage, [](const Reward& r) { return r.Type == RewardType::Ball; }),
            static_cast<int>(config.ShopConfig.SkinsPage.Rewards.size()));
  EXPECT_GE(CountIf(config.ShopConfig.DiamondPage,
                    [](const Reward& r) {
                      // One single reward has to meet all three conditions; three rewards that
                      // meet one each are not enough.
                      return r.Type == RewardType::Diamond && r.IsAdPurchase && r.IsLimited();
                    }),
            1);
  EXPECT_GE(CountIf(config.ShopConfig.PowerUpPage,
                    [](const Reward& r) { return r.Type == RewardType::PowerUpMultiple; }),
            1);
  EXPECT_GE(CountIf(config.ShopConfig.PowerUpPage,
                    [](const Reward& r) { return r.Type == RewardType::PowerUpInstante; }),
            1);

  const RewardsDatabase& daily = config.DailyRewards.DailyRewardsBank;
  ASSERT_EQ(daily.Rewards.size(), 7u);
  // The daily ball skin is one of the shop's skins, recognised by its identity.
  std::set<int32_t> shopBalls;
  // IDs are collected, not pointers, so the daily reward may be an object of its own and still
  // match the shop's ball. A daily ball with an ID unknown to the shop is not counted, and two
  // that match fail the test as well.
  for (const Reward* r : config.ShopConfig.SkinsPage.Rewards) shopBalls.insert(r->ID());
  EXPECT_EQ(
      CountIf(daily,
              [&](const Reward& r) { return r.Type == RewardType::Ball && shopBalls.count(r.ID()) == 1; }),
      1);
  EXPECT_EQ(config.LuckyWheel.WheelRewards.Rewards.size(), 8u);

  // Goes through all six reward pages. EXPECT keeps the loop running, so one run names all the
  // rewards whose picture is absent.
  for (const RewardsDatabase* page :
       {&config.ShopConfig.DiamondPage, &config.ShopConfig.SkinsPage, &config.ShopConfig.RacketPage,
        &config.ShopConfig.PowerUpPage, &daily, &config.LuckyWheel.WheelRewards}) {
    for (const Reward* reward : page->Rewards) {
      EXPECT_TRUE(Assets::SpriteFile(reward->Skin).has_value()) << reward->Name;
    }
  }
}

TEST(GlobalConfigLoader, MinimalContentLoads) {
  TempAssets assets;
  WriteMinimalContent(assets);
  assets.Install();
  const LoadResult<GlobalConfig> loaded = GlobalConfigLoader::Load();
  ASSERT_TRUE(loaded) << loaded.error->Text();
  // One definition named twice is one shared asset.
  EXPECT_EQ(loaded.value->ShopConfig.DiamondPage.Rewards[0],
            loaded.value->DailyRewards.DailyRewardsBank.Rewards[0]);
  // The minimal world fills its 25 places with the same level, which is allowed: the loader asks
  // for 25 entries, not 25 different ones. Only the shipped content is held to distinct levels.
  EXPECT_EQ(loaded.value->WorldConfigs[0]->Levels[0], loaded.value->WorldConfigs[0]->Levels[24]);
}

TEST(GlobalConfigLoader, ReplacedFilesAreReadFromTheirTextAndTheRestFromTheRoot) {
  TempAssets assets;
  WriteMinimalContent(assets);
  assets.Install();

  // A copy, so the installed content stays unchanged and the edit reaches the loader only through
  // the replacement below.
  nlohmann::json global = assets.Config["GlobalConfig"];
  // No file has this name. The reward can be found only if the loader also looks among the
  // replacements when it resolves names.
  global["ShopConfig"]["PowerUpPage"] = {"Unwritten"};
  // The keys are paths below assets/config without ".json". Gem replaces an existing file, so its
  // quantity of 7 proves that the given text wins over the file.
  const LoadResult<GlobalConfig> loaded = GlobalConfigLoader::Load(
      {{"rewards/Gem", R"({"Type": "Diamond", "Skin": "s", "Quantity": 7})"},
       {"rewards/Unwritten", R"({"Type": "PowerUpMultiple", "Skin": "s", "Quantity": 3})"},
       {"GlobalConfig", global.dump()}});
  ASSERT_TRUE(loaded) << loaded.error->Text();
  EXPECT_EQ(loaded.value->ShopConfig.DiamondPage.Rewards[0]->Quantity, 7);
  EXPECT_EQ(loaded.value->ShopConfig.PowerUpPage.Rewards[0]->Quantity, 3);
  // Not replaced: read from its file.
  EXPECT_EQ(loaded.value->ShopConfig.SkinsPage.Rewards[0]->Name, "Ball_A");

  // The text breaks off inside the array. The error still names the path of the replaced file, so
  // it reads the same whether the text came from memory or from disk.
  const LoadResult<GlobalConfig> broken = GlobalConfigLoader::Load({{"levels/L", "{\"Grid\": ["}});
  ASSERT_FALSE(broken);
  EXPECT_EQ(broken.error->Text(), "assets/config/levels/L.json: not valid JSON");
}

// One way to spoil the minimal content, with the exact message it must give. The name becomes part
// of the test's name, so it must be unique and made of letters and digits.
struct BrokenContent {
  const char* name;
  std::function<void(TempAssets&)> breakIt;
  const char* expected;

  // GoogleTest finds this function by the argument's type and prints the short name in its output;
  // without it a case would be shown as raw bytes.
  friend void PrintTo(const BrokenContent& c, std::ostream* out) { *out << c.name; }
};

class GlobalConfigLoaderErrors : public testing::TestWithParam<BrokenContent> {};

TEST_P(GlobalConfigLoaderErrors, EachGivesItsOwnMessage) {
  TempAssets assets;
  WriteMinimalContent(assets);
  // The change comes before Install() and on top of valid content, so the fault under test is the
  // only one and the loader cannot stop at another first.
  GetParam().breakIt(assets);
  assets.Install();
  const LoadResult<GlobalConfig> loaded = GlobalConfigLoader::Load();
  EXPECT_FALSE(loaded);
  // Stops here if there is no error, since the next line reads it.
  ASSERT_TRUE(loaded.error.has_value());
  EXPECT_EQ(loaded.error->Text(), GetParam().expected);
}

// Returns a reference into the assets, so the cases edit the stored JSON in place.
nlohmann::json& Global(TempAssets& a) { return a.Config["GlobalConfig"]; }

// Messages are built as file, field path, problem. Indexes count from 0: the minimal ball page has
// one entry, so a second one pushed to it is reported as SkinsPage[1], and a 45th row pushed to
// the grid gives "expected 44 rows, found 45". The malformed file goes through RawConfig, because
// a JSON object written out again would be valid.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlobalConfigLoaderErrors,
    testing::Values(
        BrokenContent{"unknownReward",
                      [](TempAssets& a) { Global(a)["ShopConfig"]["SkinsPage"].push_back("Ball_Foo"); },
                      "assets/config/GlobalConfig.json: ShopConfig.SkinsPage[1]: unknown reward 'Ball_Foo'"},
        BrokenContent{"unknownWorld", [](TempAssets& a) { Global(a)["WorldConfigs"][0] = "Nowhere"; },
                      "assets/config/GlobalConfig.json: WorldConfigs[0]: unknown world 'Nowhere'"},
        BrokenContent{"unknownLevel", [](TempAssets& a) { a.Config["worlds/W"]["Levels"][3] = "Nope"; },
                      "assets/config/worlds/W.json: Levels[3]: unknown level 'Nope'"},
        BrokenContent{"shortWorld", [](TempAssets& a) { a.Config["worlds/W"]["Levels"].erase(0); },
                      "assets/config/worlds/W.json: Levels: expected 25 levels, found 24"},
        BrokenContent{"gridNot44",
                      [](TempAssets& a) { a.Config["levels/L"]["Grid"].push_back(std::string(44, '.')); },
                      "assets/config/levels/L.json: Grid: expected 44 rows, found 45"},
        BrokenContent{"unknownCell",
                      [](TempAssets& a) { a.Config["levels/L"]["Grid"][43] = std::string(44, 'o'); },
                      "assets/config/levels/L.json: Grid[43]: unknown cell 'o' in column 0"},
        BrokenContent{"customIdWithoutReference",
                      [](TempAssets& a) { a.Config["rewards/Gem"]["IsCustomId"] = true; },
                      "assets/config/rewards/Gem.json: IsCustomId: is set but IdReference is missing"},
        BrokenContent{
            "circularChain",
            [](TempAssets& a) {
              // Builds the loop Gem, Gem2, Gem. The flag is set before Gem is copied, so Gem2 has
              // it too; then only its reference is turned back to Gem. The message names
              // Gem2.json, the file whose reference closes the loop.
              a.Config["rewards/Gem"]["IsCustomId"] = true;
              a.Config["rewards/Gem"]["IdReference"] = "Gem2";
              a.Config["rewards/Gem2"] = a.Config["rewards/Gem"];
              a.Config["rewards/Gem2"]["IdReference"] = "Gem";
            },
            "assets/config/rewards/Gem2.json: IdReference: circular IdReference chain through 'Gem'"},
        BrokenContent{"referenceToNothing",
                      [](TempAssets& a) {
                        // The flag and a reference are both present here, so the check for a
                        // missing reference passes and the unknown name is what gets reported.
                        a.Config["rewards/Gem"]["IsCustomId"] = true;
                        a.Config["rewards/Gem"]["IdReference"] = "Ghost";
                      },
                      "assets/config/rewards/Gem.json: IdReference: unknown reward 'Ghost'"},
        BrokenContent{
            "emptyBallPage",
            [](TempAssets& a) { Global(a)["ShopConfig"]["SkinsPage"] = nlohmann::json::array(); },
            "assets/config/GlobalConfig.json: ShopConfig.SkinsPage: is empty; it needs at least one reward"},
        BrokenContent{
            "emptyPaddlePage",
            [](TempAssets& a) { Global(a)["ShopConfig"]["RacketPage"] = nlohmann::json::array(); },
            "assets/config/GlobalConfig.json: ShopConfig.RacketPage: is empty; it needs at least one reward"},
        BrokenContent{
            "wheelWithoutSlots",
            [](TempAssets& a) { Global(a)["LuckyWheel"]["WheelRewards"] = nlohmann::json::array(); },
            "assets/config/GlobalConfig.json: LuckyWheel.WheelRewards: is empty; it needs at least one "
            "reward"},
        BrokenContent{
            "noDailyRewards",
            [](TempAssets& a) { Global(a)["DailyRewards"]["DailyRewardsBank"] = nlohmann::json::array(); },
            "assets/config/GlobalConfig.json: DailyRewards.DailyRewardsBank: is empty; it needs at least one "
            "reward"},
        BrokenContent{"negativePrice", [](TempAssets& a) { a.Config["rewards/Gem"]["Cost"] = -5; },
                      "assets/config/rewards/Gem.json: Cost: negative price -5"},
        BrokenContent{"unknownType", [](TempAssets& a) { a.Config["rewards/Gem"]["Type"] = "Hat"; },
                      "assets/config/rewards/Gem.json: Type: unknown reward type 'Hat'"},
        BrokenContent{"paddleOnBallPage",
                      [](TempAssets& a) { Global(a)["ShopConfig"]["SkinsPage"][0] = "Paddle_A"; },
                      "assets/config/GlobalConfig.json: ShopConfig.SkinsPage[0]: reward 'Paddle_A' is not of "
                      "type Ball"},
        BrokenContent{"missingSprite", [](TempAssets& a) { a.Config["rewards/Gem"]["Skin"] = "nothing"; },
                      "assets/config/rewards/Gem.json: Skin: no sprite 'nothing'"},
        BrokenContent{"randomMinAboveMax",
                      [](TempAssets& a) {
                        // The bounds are set together with IsRandom because the rule concerns
                        // random amounts: 9 above 3 breaks Min <= Max.
                        a.Config["rewards/Gem"]["IsRandom"] = true;
                        a.Config["rewards/Gem"]["Min"] = 9;
                        a.Config["rewards/Gem"]["Max"] = 3;
                      },
                      "assets/config/rewards/Gem.json: Min: a random amount needs 0 <= Min <= Max"},
        BrokenContent{"missingSection", [](TempAssets& a) { Global(a).erase("DailyRewards"); },
                      "assets/config/GlobalConfig.json: DailyRewards: missing field"},
        BrokenContent{"malformedFile",
                      [](TempAssets& a) { a.RawConfig["GlobalConfig"] = "{\"ShopConfig\": ["; },
                      "assets/config/GlobalConfig.json: not valid JSON"},
        BrokenContent{"missingFile", [](TempAssets& a) { a.Config.erase("GlobalConfig"); },
                      "assets/config/GlobalConfig.json: file not found or not readable"}),
    [](const testing::TestParamInfo<BrokenContent>& info) { return std::string(info.param.name); });

TEST(GlobalConfig, BrokenContentIsReportedOnceAndGivesNoConfiguration) {
  TempAssets assets;
  WriteMinimalContent(assets);
  assets.Config["rewards/Gem"]["Cost"] = -1;
  assets.Install();
  // Starts without a configuration, so that Load() has to read the broken files and is not
  // answered by one installed earlier.
  GlobalConfig::Install(nullptr);
  LogCapture log;
  EXPECT_EQ(GlobalConfig::Load(), nullptr);
  // The second call gives null again but adds no log line, which is why the count below is 1 and
  // not 2. A caller may therefore ask repeatedly without filling the log.
  EXPECT_EQ(GlobalConfig::Load(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "assets/config/rewards/Gem.json: Cost: negative price -1"));
  // The failure stays available after the calls, so it can be looked up without loading again.
  ASSERT_TRUE(GlobalConfig::LoadFailure().has_value());
  // Leaves no configuration installed for the tests that follow.
  GlobalConfig::Install(nullptr);
}

}  // namespace
}  // namespace vellomar
