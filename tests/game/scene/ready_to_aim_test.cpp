#include <gtest/gtest.h>

#include "game/match/vfx_entity.h"
#include "game/match/vfx_pool.h"
#include "support/game_harness.h"

namespace vellomar {
namespace {

// A level asked for at start (--level) is ready to aim at the end of the first frame, with every
// pool play needs already made: the start-up figure "ready to aim" is measured to that frame.
TEST(ReadyToAimTest, TheFirstFrameOfALevelAskedForHasTheBallReadyToAimAndThePoolsWarm) {
  ASSERT_TRUE(GameHarness::ContentReady());
  GameHarness game;  // level 1-1
  game.Frames(1);
  EXPECT_EQ(game.match().MatchState(), MatchState::WAITING) << "the ball sits on the paddle";
  // Every ball the match may hold, and the break effects, made before play.
  EXPECT_EQ(game.play.balls->Balls.Parent->children().size(),
            static_cast<size_t>(game.play.balls->MaxNumberOfBalls));
  EXPECT_EQ(game.scene().FindObjectsOfType<VFXEntity>(true).size(),
            static_cast<size_t>(VFXPool::kWarmCount) + 1);
}

}  // namespace
}  // namespace vellomar
