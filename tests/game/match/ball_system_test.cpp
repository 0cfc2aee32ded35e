/*
 * Follows balls from the pool into play and back: they are launched or requested through the
 * match, split by a power-up, lost at the dead zone and returned when the level is cleaned. The
 * tests act through Match() and then look at the list of balls in play and the number left in the
 * pool. Losing a ball takes both a running match and at least one frame, while a split takes
 * effect at once, inside the dispatch call.
 */
#include "game/match/ball_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "allocation_count.h"
#include "game/economy/game_store_service.h"
#include "match_scene.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/sprite_atlas.h"

namespace vellomar {
namespace {

// atan2 answers between -180 and 180 degrees, so negative angles are moved up a full turn: -30
// reads as 330.
float HeadingOf(Vec2 velocity) {
  const float degrees = std::atan2(velocity.y, velocity.x) * 180.f / std::numbers::pi_v<float>;
  return degrees < 0.f ? degrees + 360.f : degrees;
}

class BallSystemTest : public MatchSceneTest {
 protected:
  void SetUp() override { InstallWorlds({2}); }
  // Loaded and launched: the ball system looks for lost balls only in play.
  void Play() {
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(Match().LoadMatch(0, 0));
    Launch({0.f, 0.f}, {0.f, 0.f});
    Match().DispatchInputSubmit(0.5f);
  }
};

TEST_F(BallSystemTest, EveryBallIsMadeWhenTheSystemIsCreated) {
  BuildScene(4096);
  EXPECT_FALSE(_ballTemplate->gameObject().activeSelf());
  EXPECT_EQ(_balls->Balls.Available(), 4096);
  EXPECT_EQ(_balls->BallsInPlay(), 0);
  // Counted after the pool has been filled, so a ball cloned during play would show as a
  // difference.
  const int objects = _scene.objectCount();

  for (int i = 0; i < 4096; ++i) Launch({0.f, 1.f}, {3.f, 4.f});
  EXPECT_EQ(_scene.objectCount(), objects);  // none cloned in play
  EXPECT_TRUE(_balls->FullBallCapacity());
  // Thrown balls are not refused at the limit: the pool grows by the ball asked for.
  Launch({0.f, 1.f}, {0.f, 5.f});
  EXPECT_EQ(_balls->BallsInPlay(), 4097);
  EXPECT_EQ(_scene.objectCount(), objects + 1);
  Match().CleanLevel();
  EXPECT_EQ(_balls->BallsInPlay(), 0);
  // The ball added beyond the limit stays in the pool, so it ends up larger than it began.
  EXPECT_EQ(_balls->Balls.Available(), 4097);
}

TEST_F(BallSystemTest, ARequestedBallStartsWhereAndHowItIsAsked) {
  SpriteAtlas& atlas = _scene.AddSystem<SpriteAtlas>(256);
  const auto paint = [](int, int, int, int) { return Color::White(); };
  // Both skins are painted the same white, so the sprite id is what tells them apart.
  const Sprite red = atlas.AddGenerated(kSkinSprite, 8, 8, paint);
  const Sprite blue = atlas.AddGenerated(kOtherSkinSprite, 8, 8, paint);
  BuildScene();
  ASSERT_TRUE(Match().LoadMatch(0, 0));

  // The depth of 5 is dropped and the ball starts at z 0. The direction has length 1, so a speed
  // of 10 gives the velocity (6, 8); the last argument becomes the gravity scale.
  Match().CreateBall({1.f, -2.f, 5.f}, {0.6f, 0.8f, 0.f}, 10.f, 1.f);
  ASSERT_EQ(_balls->BallsInPlay(), 1);
  Ball& ball = _balls->BallInPlay(0);
  EXPECT_TRUE(ball.gameObject().activeSelf());
  EXPECT_EQ(ball.transform().position(), (Vec3{1.f, -2.f, 0.f}));
  EXPECT_NEAR(VelocityOf(ball).x, 6.f, 1e-5f);
  EXPECT_NEAR(VelocityOf(ball).y, 8.f, 1e-5f);
  EXPECT_EQ(ball.Rigidbody->gravityScale(), 1.f);
  EXPECT_EQ(ball.SpriteRenderer->sprite.id, red.id);

  // A skin equipped during a round shows from the next round on.
  GameStoreService& store = *ServiceProvider::GetService<GameStoreService>();
  store.EquipItemSkin(*store.BallSkinsPageDB.Rewards[1]);
  Launch({0.f, 0.f}, {0.f, 5.f});
  EXPECT_EQ(_balls->BallInPlay(1).SpriteRenderer->sprite.id, red.id);
  Match().ResetMatch();
  EXPECT_EQ(_balls->BallsInPlay(), 0);
  EXPECT_EQ(Launch({0.f, 0.f}, {0.f, 5.f}).SpriteRenderer->sprite.id, blue.id);
}

TEST_F(BallSystemTest, ABallAtTheDeadZonesHeightIsLostAndTheLastOneCostsALife) {
  BuildScene();
  Play();
  Ball& first = _balls->BallInPlay(0);
  // The limit is inclusive: a ball exactly at this height is lost, and one 0.001 above it is kept.
  first.transform().SetPosition({0.f, kDeadZoneY, 0.f});  // exactly at the dead zone
  Ball& second = Launch({0.5f, kDeadZoneY + 0.001f}, {0.f, 0.f});
  Heard<> rounds;
  rounds.Listen(Match().OnRoundStart);

  Frames(1);
  EXPECT_EQ(_balls->BallsInPlay(), 1);
  // The list closes up when a ball leaves, so the second ball is now at index 0. An index does not
  // identify a ball across frames.
  EXPECT_EQ(&_balls->BallInPlay(0), &second);
  EXPECT_FALSE(first.gameObject().activeSelf());  // back in the pool
  EXPECT_EQ(LostSoundPlays(), 0);
  EXPECT_EQ(Match().NumberOfLifes(), 3);

  // Falling through: the second and last ball is lost, once.
  second.Rigidbody->SetVelocity({0.f, -1.f});
  Frames(2);
  EXPECT_EQ(_balls->BallsInPlay(), 0);
  EXPECT_EQ(LostSoundPlays(), 1);
  EXPECT_EQ(Match().NumberOfLifes(), 2);
  EXPECT_EQ(Match().MatchState(), MatchState::WAITING);
  EXPECT_EQ(rounds.count, 1);
  // With no balls left, further frames must not count the same loss again.
  Frames(5);
  EXPECT_EQ(LostSoundPlays(), 1);
  EXPECT_EQ(Match().NumberOfLifes(), 2);
}

TEST_F(BallSystemTest, BallsAreLostOnlyInPlayAndTheDeadZoneIsReadEachFrame) {
  BuildScene();
  ASSERT_TRUE(Match().LoadMatch(0, 0));
  Launch({0.f, kDeadZoneY - 1.f}, {0.f, 0.f});  // waiting: nobody loses a ball
  Frames(2);
  EXPECT_EQ(_balls->BallsInPlay(), 1);

  Match().DispatchInputSubmit(0.5f);
  // This second ball keeps the list from emptying when the lower one is lost, so no life is spent
  // before the pause is tested.
  Launch({0.f, 0.f}, {0.f, 0.f});
  Frames(1);
  EXPECT_EQ(_balls->BallsInPlay(), 1);  // the one below is gone
  Match().DispatchPauseGame();
  // Raises the dead zone above the resting ball during the pause. The ball is lost only after play
  // resumes, which shows that a position kept from the start is not used.
  _scene.Find("DeadZone")->transform().SetPosition({0.f, 1.f, 0.f});
  Frames(2);
  EXPECT_EQ(_balls->BallsInPlay(), 1);  // paused
  Match().DispatchUnpauseGame();
  Frames(1);
  EXPECT_EQ(_balls->BallsInPlay(), 0);
  EXPECT_EQ(Match().NumberOfLifes(), 2);
}

struct SplitCase {
  int inPlay;
  int afterSplit;
};

TEST_F(BallSystemTest, ASplitFansOutAsManyBallsAsTheLimitAllows) {
  BuildScene(4096);
  ASSERT_TRUE(Match().LoadMatch(0, 0));
  // The numbers fit a split of n balls, or of 2048 - n if that is less, and none below zero, with
  // two new balls each. For 1500 that is 548 balls split, and 1500 + 1096 = 2596; from 2048 on
  // nothing splits.
  constexpr SplitCase kCases[] = {{1, 3}, {1024, 3072}, {1500, 2596}, {2048, 2048}, {3000, 3000}};
  for (const SplitCase& split : kCases) {
    SCOPED_TRACE(split.inPlay);
    Match().CleanLevel();
    // The balls stand 0.001 apart, so a new ball's position tells which one it came from. No frame
    // runs in between, so the positions can be compared exactly.
    for (int i = 0; i < split.inPlay; ++i) Launch({0.001f * static_cast<float>(i), 1.f}, {1.f, 7.f});
    Match().DispatchUsePowerUp(PowerUp::SPLIT_BALLS, false);
    ASSERT_EQ(_balls->BallsInPlay(), split.afterSplit);
    // The balls split are the first ones of the list, in order: two new balls each.
    for (int i = split.inPlay; i < split.afterSplit; ++i) {
      // New balls are appended in pairs: with 1024 in play, balls 1024 and 1025 come from ball 0,
      // and 1026 from ball 1.
      const int parent = (i - split.inPlay) / 2;
      EXPECT_EQ(_balls->BallInPlay(i).transform().position(),
                _balls->BallInPlay(parent).transform().position());
    }
  }
}

TEST_F(BallSystemTest, ABallHeadingUpSplitsIntoBallsHeading330And210) {
  BuildScene();
  ASSERT_TRUE(Match().LoadMatch(0, 0));
  Launch({1.f, 2.f}, {0.f, 6.f});
  Match().DispatchUsePowerUp(PowerUp::THROW_BALLS, false);  // not the ball system's concern
  EXPECT_EQ(_balls->BallsInPlay(), 1);

  Match().DispatchUsePowerUp(PowerUp::SPLIT_BALLS, false);
  ASSERT_EQ(_balls->BallsInPlay(), 3);
  // The split ball keeps its heading of 90. The new ones are turned by 240 and 120 degrees, giving
  // 330 and 210, and all three keep the full speed of 6.
  const float expected[] = {90.f, 330.f, 210.f};
  for (int i = 0; i < 3; ++i) {
    const Ball& ball = _balls->BallInPlay(i);
    EXPECT_NEAR(HeadingOf(VelocityOf(ball)), expected[i], 1e-3f) << i;
    EXPECT_NEAR(VelocityOf(ball).Length(), 6.f, 1e-4f) << i;
    EXPECT_EQ(ball.transform().position(), (Vec3{1.f, 2.f, 0.f})) << i;
    EXPECT_EQ(ball.Rigidbody->gravityScale(), 0.f) << i;
  }
}

TEST_F(BallSystemTest, TheDropChanceFallsWithEachBallInPlay) {
  BuildScene();
  // The chance is 35 less 3.5 for each ball: 31.5 with one, 0 with ten, -3.5 with eleven. It is
  // not held at zero, so a caller has to accept negative values.
  EXPECT_EQ(_balls->BallProbabilityFormula(), 35.f);
  Launch({0.f, 0.f}, {0.f, 5.f});
  EXPECT_EQ(_balls->BallProbabilityFormula(), 31.5f);
  for (int i = 0; i < 9; ++i) Launch({0.f, 0.f}, {0.f, 5.f});
  EXPECT_EQ(_balls->BallProbabilityFormula(), 0.f);
  Launch({0.f, 0.f}, {0.f, 5.f});
  EXPECT_LT(_balls->BallProbabilityFormula(), 0.f);
}

// Balls fly among walls on three sides, fall out of the open bottom, are split and lost: the
// play of a round, twice. The first time lets everything reach its working size.
TEST_F(BallSystemTest, ARoundOfPlayAllocatesNothingOnceWarm) {
  if (!AllocationCount::kCounting) GTEST_SKIP() << "the sanitizer's allocator is not counted";
  BuildScene(4096);
  for (const auto& [centre, size] :
       {std::pair{Vec2{-3.f, 0.f}, Vec2{0.2f, 12.f}}, std::pair{Vec2{3.f, 0.f}, Vec2{0.2f, 12.f}},
        std::pair{Vec2{0.f, 5.f}, Vec2{6.f, 0.2f}}}) {
    GameObject& wall = _scene.CreateObject("Wall");
    wall.transform().SetPosition(centre);
    wall.AddComponent<BoxCollider2D>().SetSize(size);
  }
  ASSERT_TRUE(Match().LoadMatch(0, 0));
  const auto playRound = [&] {
    // Returns the balls of the previous round to the pool, so the measured round starts with the
    // list empty.
    Match().CleanLevel();
    for (int i = 0; i < 1000; ++i) {
      // Headings run from 20 to just under 160 degrees, so the balls all start upward, into the
      // walls.
      const float angle = 20.f + 140.f * static_cast<float>(i) / 1000.f;
      Match().CreateBall({0.f, -3.f, 0.f}, Vec3(BallSystem::GetDirection(angle)), 7.f,
                         i % 2 == 0 ? 0.f : 1.f);
    }
    Match().DispatchInputSubmit(0.5f);
    Frames(30);
    // A limit of 4096 leaves room for 1000 balls to split in full, to 3000 at most.
    Match().DispatchUsePowerUp(PowerUp::SPLIT_BALLS, false);
    Frames(150);
    Match().DispatchUsePowerUp(PowerUp::SPLIT_BALLS, false);
    Frames(150);
  };
  playRound();
  const int64_t before = AllocationCount::Now();
  playRound();
  EXPECT_EQ(AllocationCount::Now() - before, 0);
  EXPECT_LT(_balls->BallsInPlay(), 3000);  // balls were lost along the way
}

TEST(BallSystemDirection, AnglesInDegreesGiveUnitVectors) {
  const Vec2 right = BallSystem::GetDirection(0.f);
  const Vec2 up = BallSystem::GetDirection(90.f);
  const Vec2 lowerLeft = BallSystem::GetDirection(225.f);
  EXPECT_NEAR(right.x, 1.f, 1e-6f);
  EXPECT_NEAR(right.y, 0.f, 1e-6f);
  // The angle passes through float radians, so a component that should be zero may come out
  // slightly off.
  EXPECT_NEAR(up.x, 0.f, 1e-6f);
  EXPECT_NEAR(up.y, 1.f, 1e-6f);
  EXPECT_NEAR(lowerLeft.x, -std::sqrt(0.5f), 1e-6f);
  EXPECT_NEAR(lowerLeft.y, -std::sqrt(0.5f), 1e-6f);
}

}  // namespace
}  // namespace vellomar
