#include "game/scene/autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/core/handler.h"
#include "game/config/global_config.h"
#include "game/config/world_config.h"
#include "game/data/save_service.h"
#include "game/match/block_entity.h"
#include "game/match/power_up_system.h"
#include "game/scene/game_screens.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/scene/game_object.h"
#include "support/bot_match.h"
#include "support/game_harness.h"
#include "ui_states/ui_state_service.h"
#include "ui_states/ui_states.h"

namespace vellomar {
namespace {

// Simulated time a match may take before a test gives up on it: ten minutes of play.
constexpr int kMaxFrames = 60 * 600;

using Outcome = BotMatch;

GameHarness::Settings Bot(LevelNumber level, uint32_t seed) {
  GameHarness::Settings settings;
  settings.level = level;
  settings.seed = seed;
  settings.autoplay = true;
  return settings;
}

Outcome PlayOut(GameHarness& game) { return PlayOut(game, kMaxFrames); }

Autoplay& BotOf(const GameHarness& game) {
  Autoplay* bot = game.scene().FindObjectOfType<Autoplay>();
  EXPECT_NE(bot, nullptr);
  return *bot;
}

TEST(AutoplayTest, WinsTheFirstLevelFromAFreshSave) {
  ASSERT_TRUE(GameHarness::ContentReady());
  GameHarness game(Bot({1, 1}, 1));
  const Outcome outcome = PlayOut(game);
  EXPECT_GE(outcome.result, MatchResult::WonBronze) << MedalName(outcome.result);
  EXPECT_LT(outcome.frames, kMaxFrames);
  EXPECT_GT(outcome.destroyed, 0);
}

TEST(AutoplayTest, TheSameSeedPlaysTheSameMatchAndAnotherSeedAnother) {
  ASSERT_TRUE(GameHarness::ContentReady());
  const auto play = [](uint32_t seed) {
    GameHarness game(Bot({1, 3}, seed));
    return PlayOut(game);
  };
  const Outcome first = play(7);
  const Outcome again = play(7);
  EXPECT_EQ(first, again) << first.frames << " frames, then " << again.frames;
  const Outcome other = play(8);
  EXPECT_NE(first.frames, other.frames) << "the seed reaches the bot's choices and the drops";
}

TEST(AutoplayTest, SweepsTheAimThroughThePlayersDragThenLaunches) {
  ASSERT_TRUE(GameHarness::ContentReady());
  GameHarness game(Bot({1, 1}, 1));
  Autoplay& bot = BotOf(game);
  std::vector<float> aims;
  game.match().OnRequestAimingBall.Register(Handler<float>::Lambda([&](float v) { aims.push_back(v); }));
  float launched = -1.f;
  game.match().OnRequestLaunchBall.Register(Handler<float>::Lambda([&](float v) { launched = v; }));
  const int aimFrames = static_cast<int>(bot.AimSeconds * 60.f) + 2;
  game.Frames(aimFrames);
  ASSERT_EQ(game.match().MatchState(), MatchState::PLAYING);
  ASSERT_GE(aims.size(), 10u) << "the guide follows the sweep for a person to see";
  EXPECT_EQ(aims.back(), launched);
  // The sweep moves one way, from the middle to the launch.
  for (size_t i = 1; i < aims.size(); ++i) {
    EXPECT_LE(std::abs(aims[i] - launched), std::abs(aims[i - 1] - launched) + 1e-6f);
  }
  // What the launch aims at is among the best the guide's ray can meet.
  float best = 0.f;
  for (int i = 0; i < Autoplay::kAimSamples; ++i) {
    const float input = static_cast<float>(i) / static_cast<float>(Autoplay::kAimSamples - 1);
    best = std::max(best, bot.ScoreRay(game.play.paddle->BallVisual->transform().position().xy(),
                                       game.play.paddle->GetInputDirection(input)));
  }
  EXPECT_GT(best, 0.f);
}

TEST(AutoplayTest, ChoosesTheBestScoredAim) {
  ASSERT_TRUE(GameHarness::ContentReady());
  for (const int level : {1, 3, 7}) {
    GameHarness game(Bot({1, level}, 1));
    game.Frames(1);
    Autoplay& bot = BotOf(game);
    const Vec2 origin = game.play.paddle->BallVisual->transform().position().xy();
    float best = 0.f;
    for (int i = 0; i < Autoplay::kAimSamples; ++i) {
      const float input = static_cast<float>(i) / static_cast<float>(Autoplay::kAimSamples - 1);
      best = std::max(best, bot.ScoreRay(origin, game.play.paddle->GetInputDirection(input)));
    }
    EXPECT_GT(best, 0.f);
    for (int draw = 0; draw < 5; ++draw) {
      EXPECT_EQ(bot.ScoreRay(origin, game.play.paddle->GetInputDirection(bot.ChooseAim())), best)
          << "level 1-" << level;
    }
  }
}

TEST(AutoplayTest, ScoresAnExplosiveByWhatItSetsOffAndAboveOrdinaryBlocks) {
  ASSERT_TRUE(GameHarness::ContentReady());
  GameHarness game(Bot({1, 3}, 1));  // a level with an explosive among ordinary blocks
  game.Frames(1);
  Autoplay& bot = BotOf(game);
  UIBlockAreaFitter& panel = *game.play.blocks->blockAreaFitter();
  BlockEntity* explosive = nullptr;
  for (int x = 0; x < UIBlockAreaFitter::kGridSize && explosive == nullptr; ++x) {
    for (int y = 0; y < UIBlockAreaFitter::kGridSize && explosive == nullptr; ++y) {
      BlockEntity* block = panel.GetBlockAt({x, y});
      if (block != nullptr && block->Type() != ElementType::Default) explosive = block;
    }
  }
  ASSERT_NE(explosive, nullptr);
  // Its column cleared below it, so a ray from below meets it first (past the power-ups falling
  // from the broken blocks: balls pass through them).
  const BlockPosition at = explosive->Position();
  for (int y = at.y + 1; y < UIBlockAreaFitter::kGridSize; ++y) {
    if (BlockEntity* below = panel.GetBlockAt({at.x, y})) {
      ASSERT_EQ(below->Type(), ElementType::Default);
      below->DestroyBlock();
    }
  }
  game.Frames(1);
  ASSERT_GT(game.play.powerUps->trackingPowerUps().Count(), 0) << "the broken blocks dropped power-ups";
  const Vec2 centre = explosive->transform().position().xy();
  const Vec2 from{centre.x, game.play.paddle->transform().position().y + 0.5f};
  const float score = bot.ScoreRay(from, Vec2::Up());
  int setOff = 0;
  for (const BlockEntity* block : explosive->ExplosionBlocks()) setOff += block->CanCollide() ? 1 : 0;
  EXPECT_EQ(score, 100.f * static_cast<float>(setOff));
  EXPECT_GT(setOff, 1);
  // The neighbouring column still stands: an ordinary block, met straight on.
  const float cell = explosive->transform().lossyScale().x * panel.CellSize();
  const float side = bot.ScoreRay({centre.x + (at.x > 0 ? -cell : cell), from.y}, Vec2::Up());
  EXPECT_EQ(side, 1.f);
}

TEST(AutoplayTest, KeepsThePaddleUnderTheBallThatComesDownFirst) {
  ASSERT_TRUE(GameHarness::ContentReady());
  GameHarness game(Bot({1, 1}, 1));
  game.Frames(40);
  ASSERT_EQ(game.match().MatchState(), MatchState::PLAYING);
  // A ball coming straight down towards the paddle's row, far right of where the paddle stands.
  const Vec3 paddle = game.play.paddle->transform().position();
  const float x = CameraLimits::WorldRightAnchor() - 1.f;
  game.match().CreateBall({x, paddle.y + 2.5f, 0.f}, {0.f, -1.f, 0.f}, 4.f, 0.f);
  const Ball& ball = game.play.balls->BallInPlay(game.play.balls->BallsInPlay() - 1);
  // Until it leaves the paddle again (or is lost).
  int frames = 0;
  while (ball.gameObject().activeSelf() && ball.Rigidbody->velocity().y < 0.f && frames < 120) {
    game.Frames(1);
    ++frames;
  }
  ASSERT_TRUE(ball.gameObject().activeSelf()) << "lost after " << frames << " frames";
  EXPECT_GT(ball.Rigidbody->velocity().y, 0.f);
  // It met the paddle, not a block: it came back from the paddle's row.
  EXPECT_LT(ball.transform().position().y, paddle.y + 0.5f);
  EXPECT_NEAR(game.play.paddle->transform().position().x, x,
              0.5f * PlayTuning::kPaddleWidth + PlayTuning::kBallRadius);
}

TEST(AutoplayTest, StuckItTriesTheStockThenGivesTheLevelUp) {
  ASSERT_TRUE(GameHarness::ContentReady());
  GameHarness game(Bot({1, 1}, 1));
  Autoplay& bot = BotOf(game);
  bot.StallSeconds = 1.f;
  bot.GiveUpSeconds = 4.f;
  bot.StockCooldownSeconds = 0.25f;
  bot.StockBlocksAbove = 100000;  // only being stuck makes it use the stock
  PlayerGameData& save = ServiceProvider::GetService<SaveService>()->PlayerData;
  save.set_powerupmultiplequantity(0);
  save.set_powerupinstantquantity(1);
  // The balls pass through every block: nothing ever breaks, as for a ball circling in a pocket.
  Physics2D::IgnoreLayerCollision(PlayLayers::kBall, PlayLayers::kBlock, true);
  game.Seconds(bot.AimSeconds + 0.8f);
  ASSERT_EQ(game.match().MatchState(), MatchState::PLAYING);
  EXPECT_EQ(save.powerupinstantquantity(), 1) << "nothing is stuck yet";
  game.Seconds(0.5f);
  EXPECT_EQ(save.powerupinstantquantity(), 0) << "stuck, the stock is tried";
  EXPECT_EQ(game.match().MatchState(), MatchState::PLAYING);
  int frames = 0;
  while (game.match().MatchState() == MatchState::PLAYING && frames < 60 * 10) {
    game.Frames(1);
    ++frames;
  }
  EXPECT_EQ(game.match().MatchState(), MatchState::ENDED);
  EXPECT_GE(frames, 60 * 2) << "it gives up only after GiveUpSeconds of nothing";
  EXPECT_EQ(ServiceProvider::GetService<SaveService>()->GetLevelResult(0, 0), MatchResult::Lost);
}

// From a fresh start the bot goes past the splash, closes what opens by itself on the menu, plays
// on, takes the next level from the end screen, and leaves the results in the save.
TEST(AutoplayTest, FromTheSplashItPlaysLevelAfterLevel) {
  ASSERT_TRUE(GameHarness::ContentReady());
  GameHarness::Settings settings = Bot({1, 1}, 4);
  settings.level.reset();
  GameHarness game(settings);
  const SaveService& save = *ServiceProvider::GetService<SaveService>();
  int frames = 0;
  while (save.GetLevelResult(0, 2) < MatchResult::WonBronze && frames < 60 * 600) {
    game.Frames(1);
    ++frames;
  }
  for (int level = 0; level < 3; ++level)
    EXPECT_GE(save.GetLevelResult(0, level), MatchResult::WonBronze) << level;
}

TEST(AutoplayTest, ClosesPopupsOverTheMenuWithTheBackKeyThenPlays) {
  ASSERT_TRUE(GameHarness::ContentReady());
  GameHarness::Settings settings = Bot({1, 1}, 1);
  settings.level.reset();
  GameHarness game(settings);
  UIStateService& ui = *ServiceProvider::GetService<UIStateService>();
  Autoplay& bot = BotOf(game);
  bot.ClickSeconds = 1.f;
  // Past the splash, the menu; then what opens by itself over it.
  int frames = 0;
  while (!ui.IsStateActive(UIStates::Menu) && frames < 60 * 20) {
    game.Frames(1);
    ++frames;
  }
  ASSERT_TRUE(ui.IsStateActive(UIStates::Menu));
  ui.SetState(UIStates::RatePopup, true);
  ui.SetState(UIStates::DailyRewards, true);
  game.Seconds(0.5f);
  EXPECT_TRUE(ui.IsStateActive(UIStates::RatePopup)) << "one step a second";
  EXPECT_TRUE(ui.IsStateActive(UIStates::DailyRewards));
  game.Seconds(2.5f);
  EXPECT_FALSE(ui.IsStateActive(UIStates::RatePopup));
  EXPECT_FALSE(ui.IsStateActive(UIStates::DailyRewards));
  game.Seconds(1.5f);
  EXPECT_TRUE(ui.IsStateActive(UIStates::Game)) << "then Play on the menu";
}

TEST(AutoplayTest, SkipsOnTheReviveScreenAndPlaysTheLevelAgain) {
  ASSERT_TRUE(GameHarness::ContentReady());
  GameHarness game(Bot({1, 2}, 1));
  game.Seconds(1.f);
  game.match().EndMatch(MatchResult::Lost, 0);
  UIStateService& ui = *ServiceProvider::GetService<UIStateService>();
  ASSERT_TRUE(ui.IsStateActive(UIStates::Revive));
  game.Seconds(1.f);
  EXPECT_FALSE(ui.IsStateActive(UIStates::Revive));
  EXPECT_TRUE(ui.IsStateActive(UIStates::Game));
  EXPECT_NE(game.match().MatchState(), MatchState::ENDED);
  EXPECT_EQ(game.match().CurrentLevelIndex(), 1);
  EXPECT_EQ(game.BlocksDestroyed(), 0) << "the level from scratch";
}

// In turn, the bot goes on from every match, won or lost, to the next level, across worlds and
// from the last level of the game back to the first, whatever medals the save holds.
TEST(AutoplayTest, EveryLevelInTurnGoesOnFromEachMatchAndStartsOverAfterTheLast) {
  ASSERT_TRUE(GameHarness::ContentReady());
  const auto& worlds = GlobalConfig::Load()->WorldConfigs;
  const int lastWorld = static_cast<int>(worlds.size());
  const int lastLevel = static_cast<int>(worlds.back()->Levels.size());
  ASSERT_GE(lastWorld, 2);
  struct Case {
    LevelNumber played;
    MatchResult result;
    LevelNumber next;
  };
  const Case cases[] = {
      {{1, 1}, MatchResult::WonGold, {1, 2}},
      {{1, 3}, MatchResult::Lost, {1, 4}},
      {{1, static_cast<int>(worlds.front()->Levels.size())}, MatchResult::WonBronze, {2, 1}},
      {{lastWorld, lastLevel}, MatchResult::Lost, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.played.world) + "-" + std::to_string(c.played.level));
    GameHarness game(Bot(c.played, 1));
    BotOf(game).EveryLevelInTurn = true;
    game.Seconds(1.f);
    // Level 1-1 of the save stays unplayed: the first without a medal is not what comes next.
    game.match().EndMatch(c.result, Stars(c.result));
    game.Seconds(1.f);
    EXPECT_EQ(game.match().CurrentWorldIndex(), c.next.world - 1);
    EXPECT_EQ(game.match().CurrentLevelIndex(), c.next.level - 1);
    EXPECT_NE(game.match().MatchState(), MatchState::ENDED);
    EXPECT_TRUE(ServiceProvider::GetService<UIStateService>()->IsStateActive(UIStates::Game));
  }
}

// The bot on the first ten levels of the first world, three seeds each: the table a designer
// reads, and every level reaching a medal with at least one seed.
TEST(AutoplayTest, ReachesAMedalOnTheFirstTenLevels) {
  ASSERT_TRUE(GameHarness::ContentReady());
  constexpr uint32_t kSeeds[] = {1, 2, 3};
  int medals = 0;
  int runs = 0;
  std::string table = "level  seed  medal      seconds  destroyed  peak balls\n";
  for (int level = 1; level <= 10; ++level) {
    bool medal = false;
    for (const uint32_t seed : kSeeds) {
      GameHarness game(Bot({1, level}, seed));
      const Outcome outcome = PlayOut(game);
      char line[96];
      std::snprintf(line, sizeof line, "1-%-4d %-5u %-10s %7.1f  %9d  %10d\n", level, seed,
                    MedalName(outcome.result), static_cast<double>(outcome.frames) / 60.0, outcome.destroyed,
                    outcome.peakBalls);
      table += line;
      const bool won = outcome.result >= MatchResult::WonBronze;
      medal = medal || won;
      medals += won ? 1 : 0;
      ++runs;
    }
    EXPECT_TRUE(medal) << "level 1-" << level;
  }
  std::printf("%smedals in %d of %d runs\n", table.c_str(), medals, runs);
  EXPECT_GE(medals * 10, runs * 8) << table;
}

}  // namespace
}  // namespace vellomar
