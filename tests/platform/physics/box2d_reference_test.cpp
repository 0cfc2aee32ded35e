// Outcomes of the solver next to Box2D's on the same simple scenes.
#include "support/box2d_reference.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/physics_solver.h"
#include "world_builders.h"

namespace vellomar {
namespace {

constexpr float kStep = 1.f / 60.f;

struct ReferenceWorld {
  b2World world{b2Vec2(0.f, -9.81f)};

  b2Body* Ball(Vec2 position, Vec2 velocity, float radius, float gravityScale) {
    return AddBox2DBall(world, {position.x, position.y}, {velocity.x, velocity.y}, radius, gravityScale);
  }
  void Box(Vec2 centre, Vec2 half) { AddBox2DBox(world, {centre.x, centre.y}, {half.x, half.y}); }
  void Step() { world.Step(kStep, 8, 3); }
};

TEST(Box2DReferenceTest, GravityArcsABallAsBox2DDoes) {
  struct Case {
    Vec2 velocity;
    float gravityScale;
  };
  const Case cases[] = {{{3.f, 5.f}, 1.f}, {{-8.f, 12.f}, 1.f}, {{0.f, 0.f}, 1.f}, {{4.f, 1.f}, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.velocity.x << ", " << c.velocity.y << " scale " << c.gravityScale);
    ReferenceWorld reference;
    b2Body* theirs = reference.Ball({0.f, 0.f}, c.velocity, 0.05f, c.gravityScale);
    PhysicsSolver world;
    const BodyId ours = AddBall(world, {0.f, 0.f}, c.velocity, 0.05f, c.gravityScale);
    for (int i = 0; i < 90; ++i) {
      reference.Step();
      world.Step(kStep);
      ASSERT_NEAR(world.Position(ours).x, theirs->GetPosition().x, 1e-3f) << "step " << i;
      ASSERT_NEAR(world.Position(ours).y, theirs->GetPosition().y, 1e-3f) << "step " << i;
      ASSERT_NEAR(world.Velocity(ours).y, theirs->GetLinearVelocity().y, 1e-3f) << "step " << i;
    }
    // The arc really bent: it is far below the straight line by now.
    EXPECT_LT(world.Position(ours).y, c.velocity.y * 1.5f - 5.f);
  }
}

TEST(Box2DReferenceTest, BounceLeavesAsBox2DLetsItLeave) {
  struct Case {
    const char* name;
    Vec2 from;
    Vec2 velocity;
    float degrees;
  };
  // A box of 1 x 1 at the origin; a face hit at a slant and a hit on its top-right corner.
  const Case cases[] = {
      {"face at a slant", {-1.f, 0.6f}, {6.f, -2.f}, 0.5f},
      {"top face steeply", {0.2f, 1.5f}, {1.f, -7.f}, 0.5f},
      {"corner", {0.62f, 1.5f}, {0.f, -6.f}, 4.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReferenceWorld reference;
    reference.Box({0.f, 0.f}, {0.5f, 0.5f});
    b2Body* theirs = reference.Ball(c.from, c.velocity, 0.2f, 0.f);
    PhysicsSolver world;
    AddBox(world, {0.f, 0.f}, {0.5f, 0.5f});
    const BodyId ours = AddBall(world, c.from, c.velocity, 0.2f, 0.f);
    for (int i = 0; i < 40; ++i) {
      reference.Step();
      world.Step(kStep);
    }
    const b2Vec2 velocity = theirs->GetLinearVelocity();
    const Vec2 mine = world.Velocity(ours);
    // Box2D rounds its boxes by a skin of 0.01 and solves corners approximately, so the
    // directions agree within a few degrees there and closely on a face.
    const float degrees =
        std::fabs(std::atan2(mine.y, mine.x) - std::atan2(velocity.y, velocity.x)) * 57.29578f;
    EXPECT_LT(degrees, c.degrees) << "ours " << mine.x << ", " << mine.y << " theirs " << velocity.x << ", "
                                  << velocity.y;
    EXPECT_NEAR(mine.Length(), velocity.Length(), 0.01f * c.velocity.Length());
    EXPECT_FALSE(mine == c.velocity);
  }
}

}  // namespace
}  // namespace vellomar
