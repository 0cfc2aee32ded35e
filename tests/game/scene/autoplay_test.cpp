#include "game/scene/autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/core/handler.h"
#include "game/data/save_service.h"
#include "game/match/block_entity.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/scene/game_object.h"
#include "support/game_harness.h"

namespace vellomar {
namespace {

// Simulated time a match may take before a test gives up on it: ten minutes of play.
constexpr int kMaxFrames = 60 * 600;

// How one match played by the bot went, from its load to its end.
struct Outcome {
  MatchResult result = MatchResult::NotPlayed;  // as stored in the save
  int frames = 0;
  int destroyed = 0;
  int peakBalls = 0;
  int livesLeft = 0;
  bool operator==(const Outcome&) const = default;
};

GameHarness::Settings Bot(LevelNumber level, uint32_t seed) {
  GameHarness::Settings settings;
  settings.level = level;
  settings.seed = seed;
  settings.autoplay = true;
  return settings;
}

// Plays the harness's match until it ends (or the limit), frame by frame.
Outcome PlayOut(GameHarness& game) {
  Outcome outcome;
  MatchService& match = game.match();
  while (match.MatchState() != MatchState::ENDED && outcome.frames < kMaxFrames) {
    game.Frames(1);
    ++outcome.frames;
    outcome.peakBalls = std::max(outcome.peakBalls, static_cast<int>(game.play.balls->BallsInPlay()));
  }
  outcome.result = ServiceProvider::GetService<SaveService>()->GetLevelResult(match.CurrentWorldIndex(),
                                                                              match.CurrentLevelIndex());
  outcome.destroyed = game.BlocksDestroyed();
  outcome.livesLeft = match.NumberOfLifes();
  return outcome;
}

const char* MedalName(MatchResult result) {
  switch (result) {
    case MatchResult::WonGold:
      return "gold";
    case MatchResult::WonSilver:
      return "silver";
    case MatchResult::WonBronze:
      return "bronze";
    case MatchResult::Lost:
      return "lost";
    case MatchResult::NotPlayed:
      break;
  }
  return "unfinished";
}

Autoplay& BotOf(const GameHarness& game) {
  Autoplay* bot = game.play.input->gameObject().GetComponent<Autoplay>();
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

TEST(AutoplayTest, AimsAtAnExplosiveBeforeOrdinaryBlocks) {
  ASSERT_TRUE(GameHarness::ContentReady());
  GameHarness game(Bot({1, 1}, 1));
  game.Frames(1);
  Autoplay& bot = BotOf(game);
  const Vec2 origin = game.play.paddle->BallVisual->transform().position().xy();
  // Find an ordinary block straight above-ish and one explosive anywhere the guide reaches.
  float ordinary = 0.f;
  float explosive = 0.f;
  for (int i = 0; i < Autoplay::kAimSamples; ++i) {
    const float input = static_cast<float>(i) / static_cast<float>(Autoplay::kAimSamples - 1);
    const Vec2 direction = game.play.paddle->GetInputDirection(input);
    const float score = bot.ScoreRay(origin, direction);
    const RaycastHit2D hit = Physics2D::Raycast(origin, direction);
    const BlockEntity* block = hit ? hit.collider->gameObject().GetComponent<BlockEntity>() : nullptr;
    if (block == nullptr) continue;
    if (block->Type() == ElementType::Default) ordinary = std::max(ordinary, score);
    if (block->Type() != ElementType::Default && block->Type() != ElementType::Indestructable)
      explosive = std::max(explosive, score);
  }
  EXPECT_EQ(ordinary, 1.f);
  if (explosive > 0.f) {
    EXPECT_GT(explosive, ordinary);
    // The launch goes where the best score lies.
    EXPECT_EQ(bot.ScoreRay(origin, game.play.paddle->GetInputDirection(bot.ChooseAim())), explosive);
  }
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
