// The driver's game commands against the real game: the advertisement stand-in's forced outcomes
// as the revive flow sees them, and the save read back by schema path.
#include <gtest/gtest.h>

#include <string>

#include "game/data/save_service.h"
#include "game/services/ad_service.h"
#include "platform/app/script_driver.h"
#include "platform/time/clock.h"
#include "support/game_harness.h"

namespace vellomar {
namespace {

class GameScriptCommandsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(GameHarness::ContentReady());
    RegisterGameScriptCommands(_driver);
  }
  ~GameScriptCommandsTest() override { Clock::Reset(); }

  // Runs the script; the test fails with its failure line when it fails.
  void Run(const std::string& text) {
    ScriptContext context{_game.scene(), _game.application().loop()};
    const ScriptResult result = _driver.RunText(text, "game.script", context);
    ASSERT_TRUE(result.ok) << result.failure;
  }
  bool AdLoaded() const { return ServiceProvider::GetService<AdService>()->IsLoaded(AdService::Rewarded()); }

  GameHarness _game;
  ScriptDriver _driver;
};

TEST_F(GameScriptCommandsTest, ForcedAdOutcomesDecideTheRevive) {
  // No fill twice: loads of 1.5 s, at 0.5 s (after the start-up), 4 s and 9.5 s (the service
  // waits 2, then 4 seconds after a failure); the third is filled.
  Run("ads next unloaded 2\nads next loaded\nseconds 10\n");
  EXPECT_FALSE(AdLoaded());
  Run("seconds 1.1\n");
  ASSERT_TRUE(AdLoaded());

  // Lost: the revive screen waits for the player.
  _game.match().EndMatch(MatchResult::Lost, 0);
  Run("expect match-state ENDED\nexpect state Revive on\nads next display-failure\nads next loaded\n");
  _game.match().Revive();  // the revive button
  Run("frames 2\nexpect match-state ENDED\nexpect inactive RewardedVideo\nseconds 2\n");
  ASSERT_TRUE(AdLoaded()) << "loaded again after the failure";

  Run("ads next closed-early\n");
  _game.match().Revive();
  Run("frames 2\nexpect inactive RewardedVideo\nseconds 6\nexpect match-state ENDED\n");

  Run("ads next watched\n");
  _game.match().Revive();
  Run("frames 2\nexpect active RewardedVideo\nseconds 6\nexpect inactive RewardedVideo\n"
      "expect match-state WAITING\nexpect lives 3\nexpect state Game on\n");
}

TEST_F(GameScriptCommandsTest, ExpectSaveReadsTheLiveSave) {
  SaveService& save = *ServiceProvider::GetService<SaveService>();
  save.UpdateDiamondCount(12);
  save.SetLevelResult(0, 3, MatchResult::WonSilver);
  Run("expect save Diamonds 12\nexpect save Diamonds >=10\nexpect save WorldProgression[0].LevelResult[3] "
      "WON_SILVER\nexpect save WorldProgression[0].LevelResult[3] >=WON_BRONZE\n"
      "expect save WorldProgression[0].LevelResult[3] <4\nexpect save WorldProgression[0].LevelResult[4] "
      "NOT_PLAYED\nexpect save WorldProgression[0].LevelResult[3] WonSilver\n"
      "expect save StoreData absent\nexpect save IsLocalizationSet false\n");

  const struct {
    const char* line;
    const char* failure;
  } failures[] = {
      {"expect save Diamonds 11", "game.script:1: expect save Diamonds 11: Diamonds is 12"},
      {"expect save WorldProgression[0].LevelResult[3] WON_GOLD",
       "WorldProgression[0].LevelResult[3] is WON_SILVER"},
      {"expect save WorldProgression[0].LevelResult[3] GOLD", "\"GOLD\" is not a value of"},
      {"expect save Diamonds lots", "it takes a whole number"},
      {"expect save IsLocalizationSet yes", "it takes true or false"},
      {"expect save StoreData no", "it takes present or absent"},
      {"expect save Gems 1", "the save has no field \"Gems\""},
      {"expect save Diamonds", "usage: expect save PATH VALUE"},
  };
  for (const auto& c : failures) {
    ScriptContext context{_game.scene(), _game.application().loop()};
    const ScriptResult result = _driver.RunText(c.line, "game.script", context);
    EXPECT_FALSE(result.ok) << c.line;
    EXPECT_NE(result.failure.find(c.failure), std::string::npos) << result.failure;
  }
}

}  // namespace
}  // namespace vellomar
