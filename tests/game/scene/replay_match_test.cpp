#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/scene/game_start.h"
#include "platform/app/input_recorder.h"
#include "platform/app/replay_session.h"
#include "platform/app/script_driver.h"
#include "platform/time/clock.h"
#include "support/game_harness.h"
#include "support/temp_directory.h"

namespace vellomar {
namespace {

// The first level lost (three balls launched and let past the paddle, which writes the level's
// result into the save), skipped on the revive screen, then the next match begun, which breaks
// blocks.
constexpr std::string_view kScript = R"(frames 2
press 0.5 0.4
release 0.5 0.4
drag 0.5 0.4 0.3 0.4 20
seconds 10
press 0.5 0.4
release 0.5 0.4
drag 0.5 0.4 0.7 0.4 20
seconds 10
press 0.5 0.4
release 0.5 0.4
drag 0.5 0.4 0.3 0.4 20
seconds 10
expect state Revive on
click SkipButton
frames 12
expect match-state WAITING
expect lives 3
press 0.5 0.4
release 0.5 0.4
seconds 3
expect blocks-destroyed >0
)";

struct EndState {
  std::string save;
  int blocksLeft = 0;
  int blocksDestroyed = 0;
  bool operator==(const EndState&) const = default;
};

EndState Read(const GameHarness& game) {
  return {game.store().GetString("PLAYER_KEY"), game.BlocksLeft(), game.BlocksDestroyed()};
}

TEST(ReplayMatchTest, AScriptedMatchReplaysToTheSameSaveBytesAndBlocksStanding) {
  TempDirectory folder;
  const auto file = folder / "match.replay";
  EndState recorded;
  std::string beforeSave;
  {
    InputRecorder* recorder = nullptr;
    GameHarness::Settings settings;
    settings.seed = 5;
    settings.beforeScene = [&](Application& application) {
      std::string error;
      recorder = InputRecorder::Install(application, file, error);
    };
    GameHarness game(settings);
    ASSERT_TRUE(game.contentReady());
    ASSERT_NE(recorder, nullptr);
    beforeSave = game.store().GetString("PLAYER_KEY");
    ScriptDriver driver;
    RegisterGameScriptCommands(driver);
    ScriptContext context{game.scene(), game.application().loop(), nullptr, nullptr};
    context.recorder = recorder;
    const ScriptResult result = driver.RunText(kScript, "match.script", context);
    ASSERT_TRUE(result.ok) << result.failure;
    ASSERT_TRUE(recorder->Finish());
    recorded = Read(game);
  }
  // The match changed the save (the result of the level) and broke blocks, so equal ends say
  // something.
  EXPECT_FALSE(recorded.save.empty());
  EXPECT_NE(recorded.save, beforeSave);
  EXPECT_GT(recorded.blocksDestroyed, 0);

  const ParsedReplay replay = LoadReplay(file);
  ASSERT_TRUE(replay.replay) << replay.error;
  // The player's clock has moved on a day since; the replay's clock is the recording's.
  Clock::AdvanceBy(std::chrono::hours(24));
  std::optional<ReplaySession> session;
  GameHarness::Settings settings;
  settings.seed = 77;  // the replay brings its own
  settings.beforeScene = [&](Application& application) {
    session.emplace(application, *replay.replay, file.string());
  };
  GameHarness game(settings);
  Clock::Reset();
  ScriptDriver driver;
  RegisterGameScriptCommands(driver);
  ASSERT_TRUE(session);
  EXPECT_EQ(session->Run(driver), 0);
  EXPECT_EQ(Read(game), recorded);
}

}  // namespace
}  // namespace vellomar
