// What players notice in the real scene: a block hit by several balls at once, a power-up passed
// by a fast paddle, the break effects, and the levels the program agrees to start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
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
    _game.Frames(2);
    _match = &_game.match();
    _match->OnBlockBroke.Register(Handler<>::Lambda([this] { ++_blocksBroken; }));
    _match->OnRequestCreatePowerUp.Register(
        Handler<PowerUpCreationInfo>::Lambda([this](PowerUpCreationInfo info) { _drops.push_back(info); }));
    _match->OnPowerUpUsed.Register(Handler<PowerUp>::Lambda([this](PowerUp kind) { _used.push_back(kind); }));
  }

  // The launched ball goes straight up from the middle; it takes a quarter of a second or more to
  // reach the blocks, so a test has the first frames of play to itself.
  void Play() {
    _game.Tap();
    ASSERT_EQ(_match->MatchState(), MatchState::PLAYING);
  }

  // The lowest standing ordinary block of a column: nothing below it stands in a ball's way.
  BlockEntity* LowestBlockOf(int column) const {
    for (int row = UIBlockAreaFitter::kGridSize - 1; row >= 0; --row) {
      BlockEntity* block = _game.panel()->GetBlockAt({column, row});
      if (block != nullptr) return block->Type() == ElementType::Default ? block : nullptr;
    }
    return nullptr;
  }

  int ActiveEffects() const {
    int count = 0;
    for (const VFXEntity* effect : _game.scene().FindObjectsOfType<VFXEntity>()) count += effect != nullptr;
    return count;
  }

  FakeRandom _random;  // the drop decision's draws, where a test queues them
  GameHarness _game;
  MatchService* _match = nullptr;
  int _blocksBroken = 0;
  std::vector<PowerUpCreationInfo> _drops;
  std::vector<PowerUp> _used;
};

TEST_F(MatchPlayTest, ABlockHitBySeveralBallsInOneStepBreaksOnceAndDropsAtMostOnce) {
  Play();
  _game.play.powerUps->minBlocksUntilPowerUps = 0;
  // Every draw asks for a drop (a = 0, b = 0: split-balls), so a second report would drop again.
  for (int i = 0; i < 8; ++i) _random.QueueInt(0);
  BlockEntity* block = LowestBlockOf(4);
  ASSERT_NE(block, nullptr);
  const auto corners = static_cast<const RectTransform&>(block->transform()).GetWorldCorners();
  const Vec2 centre = (corners[0].xy() + corners[2].xy()) * 0.5f;
  const float bottom = corners[0].y;
  const int standing = _game.BlocksLeft();
  // Three balls under the block, side by side within its width, all meeting it in the next step.
  for (const float dx : {-0.01f, 0.f, 0.01f}) {
    _match->CreateBall({centre.x + dx, bottom - PlayTuning::kBallRadius - 0.03f, 0.f}, {0.f, 1.f, 0.f}, 7.f,
                       0.f);
  }
  _game.Frames(1);
  EXPECT_FALSE(block->CanCollide());
  EXPECT_EQ(_game.BlocksLeft(), standing - 1);
  EXPECT_EQ(_blocksBroken, 1);
  EXPECT_EQ(_drops.size(), 1u);
  EXPECT_EQ(_game.play.powerUps->trackingPowerUps().Count(), 1);
  // All three bounced off it, where it was drawn.
  for (int32_t i = _game.play.balls->BallsInPlay() - 3; i < _game.play.balls->BallsInPlay(); ++i) {
    const Ball& ball = _game.play.balls->BallInPlay(i);
    EXPECT_LT(ball.Rigidbody->velocity().y, 0.f);
    EXPECT_LE(ball.transform().position().y + PlayTuning::kBallRadius, bottom + 1e-3f);
  }
}

TEST_F(MatchPlayTest, ABallLeavesThePaddleAngledByWhereItHits) {
  Play();
  const Vec3 paddle = _game.play.paddle->transform().position();
  const float top = paddle.y + 0.5f * PlayTuning::kPaddleThickness;
  const float half = 0.5f * PlayTuning::kPaddleWidth;
  // Balls falling onto the paddle at growing distances from its centre, on both sides.
  const float offsets[] = {0.f, 0.2f * half, 0.5f * half, 0.9f * half, -0.5f * half};
  std::vector<const Ball*> balls;
  for (const float offset : offsets) {
    _match->CreateBall({paddle.x + offset, top + PlayTuning::kBallRadius + 0.05f, 0.f}, {0.f, -1.f, 0.f}, 7.f,
                       0.f);
    balls.push_back(&_game.play.balls->BallInPlay(_game.play.balls->BallsInPlay() - 1));
  }
  _game.Frames(1);
  float previousSlant = -1.f;
  for (size_t i = 0; i < balls.size(); ++i) {
    SCOPED_TRACE(offsets[i]);
    const Vec2 v = balls[i]->Rigidbody->velocity();
    EXPECT_NEAR(v.Length(), _game.play.paddle->InitialSpeed, 1e-3f);
    EXPECT_GT(v.y, 0.f);
    const float slant = v.x / v.y;
    if (offsets[i] == 0.f) {
      EXPECT_NEAR(v.x, 0.f, 1e-4f);
    } else {
      EXPECT_GT(slant * offsets[i], 0.f) << "leaves towards the side it hit";
    }
    if (offsets[i] >= 0.f) {
      EXPECT_GT(slant, previousSlant) << "further out, more slanted";
      previousSlant = slant;
    }
  }
  // At the very end, about 45 degrees off straight up, still clearly upwards.
  const Vec2 end = balls[3]->Rigidbody->velocity();
  EXPECT_GT(end.y, 0.5f * end.x);
}

TEST_F(MatchPlayTest, AFallingPowerUpIsCaughtByAPaddleThatFlicksAcrossItBetweenTwoFrames) {
  Play();
  _game.play.powerUps->minBlocksUntilPowerUps = 0;
  // The paddle at the far left, then a falling power-up in its row, right of the middle.
  _game.Drag(0.9f, 0.1f, 1);
  _game.Drag(0.9f, 0.1f, 1);
  const float paddleY = _game.play.paddle->transform().position().y;
  ASSERT_LT(_game.play.paddle->transform().position().x, -1.5f);
  _match->OnBlockBroke.Invoke();  // the block that drops it
  _match->OnRequestCreatePowerUp.Invoke(
      PowerUpCreationInfo{PowerUp::THROW_BALLS, {1.f, paddleY + 0.05f}, 1.f});
  ASSERT_EQ(_game.play.powerUps->trackingPowerUps().Count(), 1);
  const int balls = _game.play.balls->BallsInPlay();
  const int stock = ServiceProvider::GetService<SaveService>()->PlayerData.powerupinstantquantity();

  // One drag event carries the paddle to the far right: it jumps over the power-up in one frame.
  _game.Press(0.1f);
  _game.Move(0.95f);
  _game.Frames(1);
  _game.Release(0.95f);
  EXPECT_GT(_game.play.paddle->transform().position().x, 1.5f);
  EXPECT_EQ(_game.play.powerUps->trackingPowerUps().Count(), 0);
  ASSERT_EQ(_used.size(), 1u);
  EXPECT_EQ(_used[0], PowerUp::THROW_BALLS);
  EXPECT_EQ(_game.play.balls->BallsInPlay(), balls + 3);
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
  for (VFXEntity* candidate : _game.scene().FindObjectsOfType<VFXEntity>()) {
    if ((candidate->transform().position().xy() - at.xy()).Length() < 1e-4f) effect = candidate;
  }
  ASSERT_NE(effect, nullptr) << "no effect where the block stood";
  // It bursts in place: started once placed, not when the pool woke it.
  _game.Frames(1);
  EXPECT_TRUE(effect->ParticleSystem->isPlaying());
  EXPECT_GT(effect->ParticleSystem->particleCount(), 0);
  const float duration = effect->ParticleSystem->main.duration;
  // Paused, it stands still.
  _match->DispatchPauseGame();
  _game.Seconds(duration * 2.f);
  EXPECT_TRUE(effect->gameObject().activeSelf());
  _match->DispatchUnpauseGame();
  _game.Seconds(duration + 2.f / 60.f);
  EXPECT_FALSE(effect->gameObject().activeSelf());
  // Every effect of the pool was made when the panels woke; none was added for this one.
  EXPECT_EQ(_game.scene().FindObjectsOfType<VFXEntity>(true).size(),
            static_cast<size_t>(VFXPool::kWarmCount) + 1);
}

// A shipped level with explosive blocks: the first one found, broken while a ball is in play,
// takes its whole pattern (and whatever that sets off), each block with an effect of its own.
TEST(ChainTest, AnExplosiveBlockBreaksItsPatternWithAnEffectEach) {
  ASSERT_TRUE(GameHarness::ContentReady());
  GameHarness::Settings settings;
  settings.level = LevelNumber{2, 13};
  settings.draws = std::getenv("VELLOMAR_SHOTS") != nullptr;
  GameHarness game(settings);
  game.Frames(2);
  game.Tap();
  const UIBlockAreaFitter& panel = *game.panel();
  BlockEntity* explosive = nullptr;
  for (int x = 0; x < UIBlockAreaFitter::kGridSize && explosive == nullptr; ++x) {
    for (int y = 0; y < UIBlockAreaFitter::kGridSize && explosive == nullptr; ++y) {
      BlockEntity* block = panel.GetBlockAt({x, y});
      if (block != nullptr && block->Type() != ElementType::Default) explosive = block;
    }
  }
  ASSERT_NE(explosive, nullptr) << "level 2-13 has no explosive block";
  const size_t pattern = explosive->ExplosionBlocks().size();
  ASSERT_GT(pattern, 2u);
  const int standing = game.BlocksLeft();
  const size_t effectsBefore = game.scene().FindObjectsOfType<VFXEntity>().size();
  explosive->DestroyBlock();
  const int broken = standing - game.BlocksLeft();
  EXPECT_GE(broken, static_cast<int>(pattern));
  EXPECT_EQ(game.scene().FindObjectsOfType<VFXEntity>().size(), effectsBefore + static_cast<size_t>(broken));
  game.Frames(3);
  if (const char* shots = std::getenv("VELLOMAR_SHOTS")) game.Screenshot(std::string(shots) + "/chain.png");
  game.Seconds(1.f);
  EXPECT_EQ(game.scene().FindObjectsOfType<VFXEntity>().size(), effectsBefore);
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

}  // namespace
}  // namespace vellomar
