#include "game/match/ball.h"

#include <gtest/gtest.h>

#include <vector>

#include "match_scene.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/collision_2d.h"

namespace vellomar {
namespace {

// On a wall: the velocity of whatever hit it, as it is once the contact has been handled by
// the ball (which hears of the contact first).
class WallProbe final : public Cloneable<WallProbe> {
 public:
  void OnCollisionEnter2D(const Collision2D& collision) override {
    velocities.push_back(collision.collider().attachedRigidbody()->velocity());
  }
  std::vector<Vec2> velocities;
};

struct Wall {
  Vec2 centre;
  Vec2 size;
};

// A ball meets two walls in turn; the velocity it leaves each with.
struct LimitCase {
  const char* name;
  Vec2 velocity;  // at the start, from (0, 0)
  Wall first;
  Wall second;
  Vec2 afterFirst;   // as the physics made it
  Vec2 afterSecond;  // within the limits
};

const LimitCase kLimitCases[] = {
    // Too fast along x, nothing along y: both components are limited; long enough already.
    {"FastAndFlat",
     {20.f, 0.f},
     {{1.f, 0.f}, {0.2f, 4.f}},
     {{-1.f, 0.f}, {0.2f, 4.f}},
     {-20.f, 0.f},
     {12.f, 0.75f}},
    // Too slow: raised to the minimum components, then to the minimum length.
    {"Slow",
     {-0.1f, 0.1f},
     {{-0.16f, 0.f}, {0.2f, 4.f}},
     {{0.f, 0.2f}, {4.f, 0.2f}},
     {0.1f, 0.1f},
     {4.9497476f, -4.9497476f}},
    // Within the component limits but too short: only the length is raised.
    {"Short",
     {3.f, -3.f},
     {{0.f, -0.3f}, {4.f, 0.2f}},
     {{0.6f, 0.f}, {0.2f, 4.f}},
     {3.f, 3.f},
     {-4.9497476f, 4.9497476f}},
};

void PrintTo(const LimitCase& limits, std::ostream* out) { *out << limits.name; }

class BallLimitsTest : public MatchSceneTest, public testing::WithParamInterface<LimitCase> {
 protected:
  void SetUp() override { InstallWorlds({1}); }
  WallProbe& AddWall(const Wall& wall) {
    GameObject& object = _scene.CreateObject("Wall");
    object.transform().SetPosition(wall.centre);
    object.AddComponent<BoxCollider2D>().SetSize(wall.size);
    return object.AddComponent<WallProbe>();
  }
  // Frames until `probe` has heard of `hits` contacts, at most two seconds.
  void FramesUntil(const WallProbe& probe, std::size_t hits) {
    for (int frame = 0; frame < 120 && probe.velocities.size() < hits; ++frame) Frames(1);
  }
};

TEST_P(BallLimitsTest, TheFirstCollisionKeepsTheVelocityAndTheSecondLimitsIt) {
  const LimitCase& limits = GetParam();
  BuildScene();
  WallProbe& first = AddWall(limits.first);
  WallProbe& second = AddWall(limits.second);
  Ball& ball = Launch({0.f, 0.f}, limits.velocity);
  EXPECT_TRUE(ball.firstHit());

  FramesUntil(first, 1);
  ASSERT_EQ(first.velocities.size(), 1u);
  EXPECT_NEAR(first.velocities[0].x, limits.afterFirst.x, 1e-5f);
  EXPECT_NEAR(first.velocities[0].y, limits.afterFirst.y, 1e-5f);
  EXPECT_FALSE(ball.firstHit());

  FramesUntil(second, 1);
  ASSERT_EQ(second.velocities.size(), 1u);
  EXPECT_NEAR(second.velocities[0].x, limits.afterSecond.x, 1e-4f);
  EXPECT_NEAR(second.velocities[0].y, limits.afterSecond.y, 1e-4f);
  EXPECT_EQ(VelocityOf(ball), second.velocities[0]);
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, BallLimitsTest, testing::ValuesIn(kLimitCases),
                         [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

TEST_F(BallLimitsTest, ABallBackFromThePoolHasItsFirstCollisionAgain) {
  BuildScene(1);  // one pooled ball, so it is the one that comes back
  WallProbe& wall = AddWall({{1.f, 0.f}, {0.2f, 4.f}});
  Ball& ball = Launch({0.f, 0.f}, {20.f, 0.f});
  FramesUntil(wall, 1);
  ASSERT_FALSE(ball.firstHit());

  Match().CleanLevel();  // back to the pool
  EXPECT_FALSE(ball.gameObject().activeSelf());
  EXPECT_TRUE(ball.firstHit());
  ASSERT_EQ(&Launch({0.f, 0.f}, {20.f, 0.f}), &ball);
  FramesUntil(wall, 2);
  ASSERT_EQ(wall.velocities.size(), 2u);
  EXPECT_NEAR(wall.velocities[1].x, -20.f, 1e-5f);  // kept: a first collision again
}

TEST(BallLimits, EveryComponentIsHeldWithItsSign) {
  Ball ball;
  EXPECT_EQ(ball.LimitSpeed({-20.f, -9.f}), (Vec2{-12.f, -4.f}));
  EXPECT_EQ(ball.LimitSpeed({6.f, -5.f}), (Vec2{6.f, -4.f}));
  const Vec2 fromZero = ball.LimitSpeed({0.f, 0.f});  // zero counts as positive
  EXPECT_NEAR(fromZero.x, 4.9497476f, 1e-5f);
  EXPECT_NEAR(fromZero.y, 4.9497476f, 1e-5f);
}

}  // namespace
}  // namespace vellomar
