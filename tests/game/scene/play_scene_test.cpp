// The real play scene, built by the program's own start-up and played headless through the event
// system, with the real physics and the shipped levels.
#include "game/scene/play_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/core/handler.h"
#include "game/data/save_service.h"
#include "game/match/power_up_system.h"
#include "game/match/vfx_entity.h"
#include "game/screens/ui_gameplay.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/render/sprite_atlas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/game_harness.h"
#include "ui_states/ui_state_service.h"
#include "ui_states/ui_states.h"

namespace vellomar {
namespace {

constexpr float kEpsilon = 2e-3f;

struct Box {
  Vec2 low;
  Vec2 high;
};

Box WorldBox(const Transform& transform) {
  const auto corners = static_cast<const RectTransform&>(transform).GetWorldCorners();
  return {corners[0].xy(), corners[2].xy()};
}

float BallRadius(const Ball& ball) {
  const auto* circle = ball.gameObject().GetComponent<CircleCollider2D>();
  return circle->radius() * ball.transform().lossyScale().x;
}

// The standing blocks of the current panel, laid out in the world.
std::vector<Box> StandingBlocks(const UIBlockAreaFitter& panel) {
  std::vector<Box> boxes;
  for (int x = 0; x < UIBlockAreaFitter::kGridSize; ++x) {
    for (int y = 0; y < UIBlockAreaFitter::kGridSize; ++y) {
      if (const BlockEntity* block = panel.GetBlockAt({x, y})) boxes.push_back(WorldBox(block->transform()));
    }
  }
  return boxes;
}

class PlaySceneTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(GameHarness::ContentReady()); }

  // Every ball above the loss line inside the walls, and none inside a standing block.
  static void ExpectBallsInArena(GameHarness& game, bool checkBlocks, int frame) {
    const float left = CameraLimits::WorldLeftAnchor();
    const float right = CameraLimits::WorldRightAnchor();
    const float top = CameraLimits::WorldUpperAnchor();
    const float deadZone = game.scene().Find("DeadZone")->transform().position().y;
    std::vector<Box> blocks;
    if (checkBlocks && game.panel() != nullptr) blocks = StandingBlocks(*game.panel());
    for (int32_t i = 0; i < game.play.balls->BallsInPlay(); ++i) {
      const Ball& ball = game.play.balls->BallInPlay(i);
      const Vec2 at = ball.transform().position().xy();
      const float r = BallRadius(ball);
      // Below the loss line a ball is out of play: it goes at the end of the frame.
      if (at.y <= deadZone) continue;
      ASSERT_GE(at.x - r, left - kEpsilon) << "frame " << frame;
      ASSERT_LE(at.x + r, right + kEpsilon) << "frame " << frame;
      ASSERT_LE(at.y + r, top + kEpsilon) << "frame " << frame;
      for (const Box& box : blocks) {
        // Deeper than the physics' contact skin into a block means it went in.
        const float dx = std::max({box.low.x - at.x, 0.f, at.x - box.high.x});
        const float dy = std::max({box.low.y - at.y, 0.f, at.y - box.high.y});
        ASSERT_GE(std::hypot(dx, dy), r - 0.01f) << "frame " << frame << " at " << at.x << ", " << at.y;
      }
    }
  }
};

TEST_F(PlaySceneTest, ATapLaunchesStraightUpAndPlayStaysInsideTheArena) {
  GameHarness::Settings settings;
  settings.draws = std::getenv("VELLOMAR_SHOTS") != nullptr;
  GameHarness game(settings);
  game.Frames(2);
  ASSERT_EQ(game.match().MatchState(), MatchState::WAITING);
  const int laidOut = game.BlocksLeft();
  ASSERT_GT(laidOut, 100);
  game.Tap(0.8f);
  ASSERT_EQ(game.match().MatchState(), MatchState::PLAYING);
  ASSERT_EQ(game.play.balls->BallsInPlay(), 1);
  const Vec2 launched = game.play.balls->BallInPlay(0).Rigidbody->velocity();
  EXPECT_NEAR(launched.x, 0.f, 1e-4f);
  EXPECT_NEAR(launched.y, game.play.paddle->InitialSpeed, 1e-4f);

  // Three thousand frames with the paddle following the ball, the split every few seconds
  // keeping many balls in play among the blocks; a cleared level goes on to the next.
  int roundsLost = 0;
  int lives = game.match().NumberOfLifes();
  int levelsWon = 0;
  for (int frame = 0; frame < 3000; ++frame) {
    const MatchState state = game.match().MatchState();
    if (state == MatchState::WAITING) {
      game.LiftFinger();
      game.Tap();
      lives = game.match().NumberOfLifes();
    } else if (state == MatchState::PLAYING) {
      if (frame % 400 == 100) game.match().DispatchUsePowerUp(PowerUp::SPLIT_BALLS, false);
      game.FollowBall();
    }
    game.Frames(1);
    // In play, that is: once the match has ended nothing takes lost balls away, and a power-up
    // caught then may split balls far below the loss line.
    if (game.match().MatchState() == MatchState::PLAYING) ExpectBallsInArena(game, frame % 5 == 0, frame);
    if (HasFatalFailure()) return;
    if (game.match().MatchState() == MatchState::ENDED && state != MatchState::ENDED) {
      game.LiftFinger();
      if (game.match().Stars() == 3) ++levelsWon;
    }
    if (game.match().NumberOfLifes() < lives) {
      ++roundsLost;
      lives = game.match().NumberOfLifes();
    }
    if (const char* shots = std::getenv("VELLOMAR_SHOTS"); shots != nullptr && frame % 300 == 150)
      game.Screenshot(std::string(shots) + "/play_" + std::to_string(frame) + ".png");
  }
  EXPECT_GE(levelsWon, 1);
  EXPECT_LE(roundsLost, 2) << "a paddle that follows the ball should rarely lose it";
  std::printf("won %d levels, lost %d rounds\n", levelsWon, roundsLost);
}

TEST_F(PlaySceneTest, EachBlockShowsTheSpriteOfItsType) {
  GameHarness::Settings settings;
  settings.level = LevelNumber{1, 3};  // ordinary blocks and an explosive one
  GameHarness game(settings);
  game.Frames(2);
  const UIBlockAreaFitter& panel = *game.panel();
  const SpriteAtlas& atlas = game.application().atlas();
  int explosives = 0;
  for (int x = 0; x < UIBlockAreaFitter::kGridSize; ++x) {
    for (int y = 0; y < UIBlockAreaFitter::kGridSize; ++y) {
      const BlockEntity* block = panel.GetBlockAt({x, y});
      if (block == nullptr) continue;
      const char* expected = "block_default";
      switch (block->Type()) {
        case ElementType::Indestructable:
          expected = "block_indestructable";
          break;
        case ElementType::HorizontalLineExplosion:
          expected = "block_explosive_row";
          break;
        case ElementType::VerticalLineExplosion:
          expected = "block_explosive_column";
          break;
        case ElementType::RadialExplosion:
          expected = "block_explosive_square";
          break;
        default:
          break;
      }
      if (block->Type() != ElementType::Default) ++explosives;
      const Sprite want = atlas.Find(expected);
      ASSERT_TRUE(want.valid()) << expected;
      const Sprite shown = block->Image->sprite();
      ASSERT_TRUE(shown.x == want.x && shown.y == want.y && shown.width == want.width)
          << "block " << x << "," << y << " should show " << expected;
    }
  }
  EXPECT_GT(explosives, 0) << "the level has no special block to check";
}

TEST_F(PlaySceneTest, LosingTheBallCostsALifeAndTheNextAimStartsStraightUp) {
  GameHarness game;
  game.Frames(2);
  // Aimed far left and released: the paddle stays in the middle and misses the ball's return.
  game.Drag(0.5f, 0.1f, 5);
  ASSERT_EQ(game.match().MatchState(), MatchState::PLAYING);
  int frames = 0;
  while (game.match().NumberOfLifes() == 3 && frames < 1200) {
    game.Frames(1);
    ++frames;
  }
  ASSERT_EQ(game.match().NumberOfLifes(), 2) << "the ball was never lost";
  EXPECT_EQ(game.match().MatchState(), MatchState::WAITING);
  EXPECT_EQ(game.play.balls->BallsInPlay(), 0);
  // The gameplay screen shows two lives left.
  const std::vector<Image*>& lives = game.play.gameplay->LiveImgs;
  ASSERT_EQ(lives.size(), 3u);
  EXPECT_TRUE(lives[0]->enabled() && lives[1]->enabled());
  EXPECT_FALSE(lives[2]->enabled());
  EXPECT_NEAR(game.play.paddle->transform().localPosition().x, 0.f, 1e-6f);
  game.Frames(1);
  game.Tap(0.9f);
  ASSERT_EQ(game.play.balls->BallsInPlay(), 1);
  EXPECT_NEAR(game.play.balls->BallInPlay(0).Rigidbody->velocity().x, 0.f, 1e-4f);
}

TEST_F(PlaySceneTest, ALostLevelOffersTheReviveAndSkippingStartsItAgainFromScratch) {
  GameHarness game;
  game.Frames(2);
  const int laidOut = game.BlocksLeft();
  // Three launches the paddle never meets again: aimed off to the side, the paddle left alone.
  for (int frame = 0; frame < 3600 && game.match().MatchState() != MatchState::ENDED; ++frame) {
    if (game.match().MatchState() == MatchState::WAITING) game.Drag(0.5f, 0.15f, 3);
    game.Frames(1);
  }
  ASSERT_EQ(game.match().MatchState(), MatchState::ENDED);
  EXPECT_EQ(game.match().NumberOfLifes(), 0);
  ASSERT_LT(game.BlocksLeft(), laidOut) << "the balls broke nothing, so a new layout would not show";
  EXPECT_TRUE(ServiceProvider::GetService<UIStateService>()->IsStateActive(UIStates::Revive));
  game.Seconds(0.5f);
  EXPECT_FALSE(game.scene().Find("Game", true)->activeInHierarchy())
      << "the revive screen replaces the game's";
  // Nothing goes on by itself: the player chooses.
  game.Seconds(6.f);
  EXPECT_EQ(game.match().MatchState(), MatchState::ENDED);
  ASSERT_TRUE(game.Click("SkipButton"));
  game.Frames(12);
  EXPECT_EQ(game.match().MatchState(), MatchState::WAITING);
  EXPECT_TRUE(game.scene().Find("Game", true)->activeInHierarchy());
  EXPECT_EQ(game.match().CurrentLevelIndex(), 0);
  EXPECT_EQ(game.match().NumberOfLifes(), 3);
  EXPECT_EQ(game.BlocksLeft(), laidOut);
}

TEST_F(PlaySceneTest, BreakingSavesNothingAndAClearedLevelEndsWithGoldAndNextStartsTheNext) {
  GameHarness::Settings settings;
  settings.draws = std::getenv("VELLOMAR_SHOTS") != nullptr;
  GameHarness game(settings);
  game.Frames(2);
  const auto stored = [&] { return game.store().GetString("PLAYER_KEY"); };
  const std::string before = stored();
  game.Tap();
  game.Seconds(4);
  ASSERT_GT(game.BlocksDestroyed(), 0);
  EXPECT_EQ(stored(), before) << "breaking blocks wrote the save";

  // Every breakable block broken by hand while a ball is in play, as the last ball would: gold
  // in the next frame.
  if (game.match().MatchState() == MatchState::WAITING) game.Tap();
  ASSERT_EQ(game.match().MatchState(), MatchState::PLAYING);
  const UIBlockAreaFitter& panel = *game.panel();
  for (int x = 0; x < UIBlockAreaFitter::kGridSize; ++x) {
    for (int y = 0; y < UIBlockAreaFitter::kGridSize; ++y) {
      if (BlockEntity* block = panel.GetBlockAt({x, y})) block->DestroyBlock();
    }
  }
  game.Frames(1);
  EXPECT_EQ(game.match().MatchState(), MatchState::ENDED);
  EXPECT_EQ(game.match().Stars(), 3);
  SaveService& save = *ServiceProvider::GetService<SaveService>();
  EXPECT_EQ(save.GetLevelResult(0, 0), MatchResult::WonGold);
  EXPECT_NE(stored(), before) << "a finished match must reach the store";
  game.Seconds(0.5f);
  EXPECT_TRUE(game.scene().Find("End", true)->activeInHierarchy()) << "the end screen shows the result";
  if (const char* shots = std::getenv("VELLOMAR_SHOTS")) game.Screenshot(std::string(shots) + "/end.png");
  // The next level's button comes up a moment after the screen.
  game.Seconds(3.f);
  EXPECT_EQ(game.match().MatchState(), MatchState::ENDED);
  ASSERT_TRUE(game.Click("PlayNextButton"));
  game.Frames(12);
  EXPECT_EQ(game.match().MatchState(), MatchState::WAITING);
  EXPECT_EQ(game.match().CurrentWorldIndex(), 0);
  EXPECT_EQ(game.match().CurrentLevelIndex(), 1);
  EXPECT_EQ(game.match().NumberOfLifes(), 3);
  EXPECT_GT(game.BlocksLeft(), 0);
}

}  // namespace
}  // namespace vellomar
