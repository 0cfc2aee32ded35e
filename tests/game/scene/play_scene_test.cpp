#include "game/scene/play_scene.h"

#include <gtest/gtest.h>

#include "support/game_harness.h"

namespace vellomar {
namespace {

TEST(PlaySceneTest, Smoke) {
  GameHarness game;
  ASSERT_TRUE(game.contentReady());
  game.Frames(2);
  EXPECT_EQ(game.match().MatchState(), MatchState::WAITING);
  EXPECT_GT(game.BlocksLeft(), 0);
  game.Tap();
  EXPECT_EQ(game.match().MatchState(), MatchState::PLAYING);
  game.Seconds(4);
  EXPECT_GT(game.BlocksDestroyed(), 0);
}

}  // namespace
}  // namespace vellomar
