// What players notice in the real scene: a block hit by several balls at once, a power-up passed
// by a fast paddle, the break effects, and the levels the program agrees to start.
#include <gtest/gtest.h>

#include <vector>

#include "framework/core/handler.h"
#include "game/data/save_service.h"
#include "game/match/block_entity.h"
#include "game/match/power_up_entity.h"
#include "game/match/power_up_system.h"
#include "game/match/vfx_entity.h"
#include "game/match/vfx_pool.h"
#include "platform/render/particle_system.h"
#include "platform/ui/rect_transform.h"
#include "support/fake_random.h"
#include "support/game_harness.h"

namespace vellomar {
namespace {

class MatchPlayTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(GameHarness::ContentReady());
    game.Frames(2);
    match = &game.match();
    match->OnBlockBroke.Register(Handler<>::Lambda([this] { ++blocksBroken; }));
    match->OnRequestCreatePowerUp.Register(
        Handler<PowerUpCreationInfo>::Lambda([this](PowerUpCreationInfo info) { drops.push_back(info); }));
    match->OnPowerUpUsed.Register(Handler<PowerUp>::Lambda([this](PowerUp kind) { used.push_back(kind); }));
  }

  // The launched ball goes straight up from the middle; it takes a quarter of a second or more to
  // reach the blocks, so a test has the first frames of play to itself.
  void Play() {
    game.Tap();
    ASSERT_EQ(match->MatchState(), MatchState::PLAYING);
  }

  // The lowest standing ordinary block of a column: nothing below it stands in a ball's way.
  BlockEntity* LowestBlockOf(int column) const {
    for (int row = UIBlockAreaFitter::kGridSize - 1; row >= 0; --row) {
      BlockEntity* block = game.panel()->GetBlockAt({column, row});
      if (block != nullptr) return block->Type() == ElementType::Default ? block : nullptr;
    }
    return nullptr;
  }

  int ActiveEffects() const {
    int count = 0;
    for (const VFXEntity* effect : game.scene().FindObjectsOfType<VFXEntity>()) count += effect != nullptr;
    return count;
  }

  FakeRandom random;  // the drop decision's draws, where a test queues them
  GameHarness game;
  MatchService* match = nullptr;
  int blocksBroken = 0;
  std::vector<PowerUpCreationInfo> drops;
  std::vector<PowerUp> used;
};

TEST_F(MatchPlayTest, ABlockHitBySeveralBallsInOneStepBreaksOnceAndDropsAtMostOnce) {
  Play();
  game.play.powerUps->minBlocksUntilPowerUps = 0;
  // Every draw asks for a drop (a = 0, b = 0: split-balls), so a second report would drop again.
  for (int i = 0; i < 8; ++i) random.QueueInt(0);
  BlockEntity* block = LowestBlockOf(4);
  ASSERT_NE(block, nullptr);
  const auto corners = static_cast<const RectTransform&>(block->transform()).GetWorldCorners();
  const Vec2 centre = (corners[0].xy() + corners[2].xy()) * 0.5f;
  const float bottom = corners[0].y;
  const int standing = game.BlocksLeft();
  // Three balls under the block, side by side within its width, all meeting it in the next step.
  for (const float dx : {-0.01f, 0.f, 0.01f}) {
    match->CreateBall({centre.x + dx, bottom - PlayTuning::BallRadius - 0.03f, 0.f}, {0.f, 1.f, 0.f}, 7.f,
                      0.f);
  }
  game.Frames(1);
  EXPECT_FALSE(block->CanCollide());
  EXPECT_EQ(game.BlocksLeft(), standing - 1);
  EXPECT_EQ(blocksBroken, 1);
  EXPECT_EQ(drops.size(), 1u);
  EXPECT_EQ(game.play.powerUps->trackingPowerUps().Count(), 1);
  // All three bounced off it, where it was drawn.
  for (int32_t i = game.play.balls->BallsInPlay() - 3; i < game.play.balls->BallsInPlay(); ++i) {
    const Ball& ball = game.play.balls->BallInPlay(i);
    EXPECT_LT(ball.Rigidbody->velocity().y, 0.f);
    EXPECT_LE(ball.transform().position().y + PlayTuning::BallRadius, bottom + 1e-3f);
  }
}

TEST_F(MatchPlayTest, AFallingPowerUpIsCaughtByAPaddleThatFlicksAcrossItBetweenTwoFrames) {
  Play();
  game.play.powerUps->minBlocksUntilPowerUps = 0;
  // The paddle at the far left, then a falling power-up in its row, right of the middle.
  game.Drag(0.9f, 0.1f, 1);
  game.Drag(0.9f, 0.1f, 1);
  const float paddleY = game.play.paddle->transform().position().y;
  ASSERT_LT(game.play.paddle->transform().position().x, -1.5f);
  match->OnBlockBroke.Invoke();  // the block that drops it
  match->OnRequestCreatePowerUp.Invoke(
      PowerUpCreationInfo{PowerUp::THROW_BALLS, {1.f, paddleY + 0.05f}, 1.f});
  ASSERT_EQ(game.play.powerUps->trackingPowerUps().Count(), 1);
  const int balls = game.play.balls->BallsInPlay();
  const int stock = ServiceProvider::GetService<SaveService>()->PlayerData.powerupinstantquantity();

  // One drag event carries the paddle to the far right: it jumps over the power-up in one frame.
  game.Press(0.1f);
  game.Move(0.95f);
  game.Frames(1);
  game.Release(0.95f);
  EXPECT_GT(game.play.paddle->transform().position().x, 1.5f);
  EXPECT_EQ(game.play.powerUps->trackingPowerUps().Count(), 0);
  ASSERT_EQ(used.size(), 1u);
  EXPECT_EQ(used[0], PowerUp::THROW_BALLS);
  EXPECT_EQ(game.play.balls->BallsInPlay(), balls + 3);
  EXPECT_EQ(ServiceProvider::GetService<SaveService>()->PlayerData.powerupinstantquantity(), stock);
}

TEST_F(MatchPlayTest, ABrokenBlockPlaysAnEffectThatGoesBackToThePoolAfterItsDuration) {
  Play();
  const int before = ActiveEffects();
  BlockEntity* block = LowestBlockOf(6);
  ASSERT_NE(block, nullptr);
  const Vec3 at = block->transform().position();
  block->DestroyBlock();
  EXPECT_EQ(ActiveEffects(), before + 1);
  VFXEntity* effect = nullptr;
  for (VFXEntity* candidate : game.scene().FindObjectsOfType<VFXEntity>()) {
    if ((candidate->transform().position().xy() - at.xy()).Length() < 1e-4f) effect = candidate;
  }
  ASSERT_NE(effect, nullptr) << "no effect where the block stood";
  const float duration = effect->ParticleSystem->main.duration;
  // Paused, it stands still.
  match->DispatchPauseGame();
  game.Seconds(duration * 2.f);
  EXPECT_TRUE(effect->gameObject().activeSelf());
  match->DispatchUnpauseGame();
  game.Seconds(duration + 2.f / 60.f);
  EXPECT_FALSE(effect->gameObject().activeSelf());
  // Every effect of the pool was made when the panels woke; none was added for this one.
  EXPECT_EQ(game.scene().FindObjectsOfType<VFXEntity>(true).size(),
            static_cast<size_t>(VFXPool::kWarmCount) + 1);
}

TEST(StartLevelTest, OnlyLevelsTheGameHasAreStarted) {
  ASSERT_TRUE(GameHarness::ContentReady());
  EXPECT_FALSE(CheckStartLevel(std::nullopt));
  EXPECT_FALSE(CheckStartLevel(LevelNumber{1, 1}));
  EXPECT_FALSE(CheckStartLevel(LevelNumber{1, 25}));
  const auto worlds = CheckStartLevel(LevelNumber{9, 99});
  ASSERT_TRUE(worlds);
  EXPECT_NE(worlds->find("level 9-99 does not exist"), std::string::npos) << *worlds;
  const auto levels = CheckStartLevel(LevelNumber{1, 26});
  ASSERT_TRUE(levels);
  EXPECT_NE(levels->find("world 1 has levels 1 to 25"), std::string::npos) << *levels;
}

TEST(StartLevelTest, TheLevelAskedForIsTheOneLoaded) {
  ASSERT_TRUE(GameHarness::ContentReady());
  GameHarness::Settings settings;
  settings.level = LevelNumber{2, 3};
  GameHarness game(settings);
  EXPECT_EQ(game.match().CurrentWorldIndex(), 1);
  EXPECT_EQ(game.match().CurrentLevelIndex(), 2);
  EXPECT_EQ(game.match().MatchState(), MatchState::WAITING);
}

TEST(StartLevelTest, WithoutALevelTheFirstOneNotYetWonStarts) {
  ASSERT_TRUE(GameHarness::ContentReady());
  GameHarness::Settings settings;
  settings.level.reset();
  GameHarness game(settings);
  EXPECT_EQ(game.match().CurrentWorldIndex(), 0);
  EXPECT_EQ(game.match().CurrentLevelIndex(), 0);
  EXPECT_EQ(game.match().MatchState(), MatchState::WAITING);
}

}  // namespace
}  // namespace vellomar
