/*
 * Runs the physics solver on its own, with no scene or components: a test fills a world with boxes
 * and balls through AddBox and AddBall, moves it with Step, and reads back positions, velocities,
 * contacts and ray hits. Boxes are given by centre and half size, balls by centre, velocity and
 * radius. Contacts() and Moved() describe the latest step, so tests that count over time read them
 * after each one. CountContacts and DistanceToBox answer two recurring questions: did this pair
 * touch, and is the ball's centre still at least its radius away from the box.
 */
#include "platform/physics/physics_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "world_builders.h"

namespace vellomar {
namespace {

constexpr float kStep = 1.f / 60.f;

// Four walls around [-w, w] x [-h, h], each as thick as `thickness`.
void AddWalls(PhysicsSolver& world, float w, float h, float thickness = 0.5f) {
  // `thickness` goes in as a half size: with h 3.5 and thickness 0.5 the top box is centred at 4
  // and spans 3.5 to 4.5, so its inner face lies exactly on h. The extra 2 * thickness in length
  // makes the walls overlap at the corners, leaving no opening there.
  AddBox(world, {0.f, h + thickness}, {w + 2 * thickness, thickness});
  AddBox(world, {0.f, -h - thickness}, {w + 2 * thickness, thickness});
  AddBox(world, {-w - thickness, 0.f}, {thickness, h + 2 * thickness});
  AddBox(world, {w + thickness, 0.f}, {thickness, h + 2 * thickness});
}

// Accepts the pair in either order, so callers need not know which body the solver names first.
// The result covers the latest step alone; callers sum it over time.
int CountContacts(const PhysicsSolver& world, BodyId a, BodyId b) {
  int count = 0;
  for (const Contact& contact : world.Contacts()) {
    if ((contact.a == a && contact.b == b) || (contact.a == b && contact.b == a)) ++count;
  }
  return count;
}

float DistanceToBox(Vec2 p, Vec2 centre, Vec2 half) {
  const float dx = std::max(std::fabs(p.x - centre.x) - half.x, 0.f);
  const float dy = std::max(std::fabs(p.y - centre.y) - half.y, 0.f);
  return std::sqrt(dx * dx + dy * dy);
}

TEST(PhysicsSolverTest, FullyBouncyBallKeepsItsSpeedOverManyWallBounces) {
  PhysicsSolver world;
  AddWalls(world, 2.f, 3.5f);
  const Vec2 start{7.3f, 5.1f};
  const float speed = start.Length();
  const BodyId ball = AddBall(world, {0.1f, -0.4f}, start);
  int bounces = 0;
  // Ends at 120 bounces. The limit of 6000 steps keeps a ball that stopped bouncing from looping
  // forever; the check for 100 bounces then fails.
  for (int i = 0; i < 6000 && bounces < 120; ++i) {
    world.Step(kStep);
    for (const Contact& contact : world.Contacts()) bounces += contact.a == ball ? 1 : 0;
    const Vec2 p = world.Position(ball);
    ASSERT_LT(std::fabs(p.x), 2.f) << "left the room at step " << i;
    ASSERT_LT(std::fabs(p.y), 3.5f) << "left the room at step " << i;
  }
  ASSERT_GE(bounces, 100);
  EXPECT_NEAR(world.Velocity(ball).Length(), speed, speed * 0.01f);
}

// A ball boxed in among blocks, in a hole a hair larger than itself (the hole of one broken block)
// or a row of three: it bounces many times a step off blocks a hair away and far ones alike, and
// never leaves the hole.
struct BoxedInCase {
  const char* name;
  // Must be odd: the test halves it and opens the columns from -half to half, so 1 gives 0 and one
  // cell, 3 gives 1 and three cells.
  int holeWidth;  // cells of the middle row taken out, centred
};
constexpr BoxedInCase kBoxedIn[] = {{"one cell", 1}, {"three cells", 3}};

TEST(PhysicsSolverTest, BallBoxedInAmongBlocksBouncesInsideItsHoleAndMeetsOnlyItsSides) {
  constexpr float kCell = 0.1231f;
  // The ball has 0.00155 of room on either side in a single cell (0.06155 less 0.06). At 5.7 units
  // per second it moves 0.095 in a step, some thirty times across that room.
  constexpr float kRadius = 0.06f;
  for (const BoxedInCase& shape : kBoxedIn) {
    SCOPED_TRACE(shape.name);
    PhysicsSolver world;
    std::vector<BodyId> sides;
    std::vector<BodyId> others;
    const int hole = shape.holeWidth / 2;
    for (int row = -2; row <= 2; ++row) {
      for (int column = -3; column <= 3; ++column) {
        if (row == 0 && std::abs(column) <= hole) continue;
        const BodyId block = AddBox(world, {column * kCell, row * kCell}, {kCell / 2, kCell / 2});
        // The hole's sides are the block at each end of its row and those directly above and below
        // it: four for one cell, eight for three. Blocks that meet the hole just at a corner go to
        // `others`: their faces lie in line with those of the sides, so the ball has nothing to
        // hit there.
        const bool side =
            (row == 0 && std::abs(column) == hole + 1) || (std::abs(row) == 1 && std::abs(column) <= hole);
        (side ? sides : others).push_back(block);
      }
    }
    const Vec2 velocity{-5.7f, 4.f};
    const BodyId ball = AddBall(world, {0.f, 0.f}, velocity, kRadius);
    std::vector<int> met(sides.size(), 0);
    // How far the ball's centre can get from the middle: half the hole less the radius, so 0.00155
    // for one cell and 0.12465 along a row of three.
    const float reachX = (hole + 0.5f) * kCell - kRadius;
    const float reachY = 0.5f * kCell - kRadius;
    for (int step = 0; step < 120; ++step) {
      world.Step(kStep);
      const Vec2 p = world.Position(ball);
      ASSERT_LE(std::fabs(p.x), reachX + 1e-4f) << "left its hole at step " << step;
      ASSERT_LE(std::fabs(p.y), reachY + 1e-4f) << "left its hole at step " << step;
      for (const BodyId other : others) ASSERT_EQ(CountContacts(world, ball, other), 0) << "step " << step;
      for (size_t i = 0; i < sides.size(); ++i) met[i] += CountContacts(world, ball, sides[i]);
    }
    for (size_t i = 0; i < sides.size(); ++i) EXPECT_GT(met[i], 0) << "side " << i << " never met";
    EXPECT_NEAR(world.Velocity(ball).Length(), velocity.Length(), velocity.Length() * 0.01f);
  }
}

TEST(PhysicsSolverTest, FastBallNeverPassesThroughAThinBlockAtAnyAngle) {
  // 20 units per second moves a 0.05-radius ball a third of a unit per step: more than the
  // block and the ball together, so stepping without sweeps would jump straight over the block.
  const Vec2 centre{0.f, 0.f};
  const Vec2 half{0.1f, 0.1f};
  const float radius = 0.05f;
  for (int degrees = 0; degrees < 360; degrees += 5) {
    // The aim shifts the path sideways from the block's centre. Seen along an axis the block and
    // ball reach 0.15 (half size plus radius), so at angle 0 an aim of 0.145 still grazes a
    // corner, while 0 and 0.09 meet a face.
    for (const float aim : {0.f, 0.09f, -0.12f, 0.145f}) {
      SCOPED_TRACE(testing::Message() << "angle " << degrees << " aim " << aim);
      PhysicsSolver world;
      const BodyId block = AddBox(world, centre, half);
      const float angle = static_cast<float>(degrees) * std::numbers::pi_v<float> / 180.f;
      const Vec2 heading{std::cos(angle), std::sin(angle)};
      const Vec2 side{-heading.y, heading.x};
      const Vec2 from = centre - heading * 1.f + side * aim;
      const BodyId ball = AddBall(world, from, heading * 20.f, radius);
      int contacts = 0;
      Vec2 normal;
      for (int i = 0; i < 12; ++i) {
        world.Step(kStep);
        for (const Contact& contact : world.Contacts()) normal = contact.normal;
        contacts += CountContacts(world, ball, block);
        ASSERT_GE(DistanceToBox(world.Position(ball), centre, half), radius * 0.999f)
            << "inside at step " << i;
      }
      // Every aim here crosses the block's reach: one bounce, a mirror image on its normal.
      ASSERT_EQ(contacts, 1);
      const Vec2 incoming = heading * 20.f;
      // The mirror image of v on a normal n is v less twice its part along n. Flying right into a
      // left face, v is (20, 0) and n is (-1, 0): the dot product is -20 and the result (-20, 0).
      const Vec2 mirrored = incoming - normal * (2.f * Dot(incoming, normal));
      EXPECT_NEAR(world.Velocity(ball).x, mirrored.x, 0.01f);
      EXPECT_NEAR(world.Velocity(ball).y, mirrored.y, 0.01f);
      EXPECT_GT(Dot(world.Velocity(ball), normal), 0.f);
    }
  }
}

TEST(PhysicsSolverTest, FastBallCrossingAFullRowOfBlocksStopsAtTheFirst) {
  PhysicsSolver world;
  std::vector<BodyId> blocks;
  // Centres run from -2.15 to 2.15 with a half size of 0.05, so the blocks touch and close the
  // line from -2.2 to 2.2. A ball at 40 units per second moves 0.667 a step, more than three times
  // the 0.2 that block and ball measure together.
  for (int i = 0; i < 44; ++i) blocks.push_back(AddBox(world, {-2.15f + 0.1f * i, 0.f}, {0.05f, 0.05f}));
  for (int degrees = 20; degrees <= 160; degrees += 10) {
    SCOPED_TRACE(degrees);
    const float angle = static_cast<float>(degrees) * std::numbers::pi_v<float> / 180.f;
    const BodyId ball = AddBall(world, {0.f, -0.6f}, Vec2{std::cos(angle), std::sin(angle)} * 40.f, 0.05f);
    for (int i = 0; i < 6; ++i) {
      world.Step(kStep);
      // The row's underside is at -0.05, so the centre must stay at or below -0.1; the check
      // leaves 0.001 for rounding.
      ASSERT_LT(world.Position(ball).y, -0.099f) << "got into or past the row at step " << i;
    }
    // The row is shared by the angles, so this ball has to go before the next is added, or the two
    // could meet.
    world.DestroyBody(ball);
  }
}

TEST(PhysicsSolverTest, CornerHitReflectsOnTheCornerNormal) {
  struct Case {
    Vec2 from;
    Vec2 velocity;
  };
  // Balls coming down past the box's top-right corner, touching only the corner.
  const Case cases[] = {
      {{0.8f, 1.5f}, {0.f, -6.f}}, {{0.6f, 1.5f}, {0.f, -6.f}}, {{1.7f, 1.7f}, {-5.f, -5.f}}};
  for (const Case& c : cases) {
    PhysicsSolver world;
    const BodyId box = AddBox(world, {0.f, 0.f}, {0.5f, 0.5f});
    const BodyId ball = AddBall(world, c.from, c.velocity, 0.5f);
    // Stops at the first step with a contact, since a further Step would start a new list;
    // `contact` below refers into this one.
    for (int i = 0; i < 60 && world.Contacts().empty(); ++i) world.Step(kStep);
    ASSERT_EQ(world.Contacts().size(), 1u);
    const Contact& contact = world.Contacts()[0];
    EXPECT_EQ(contact.a, ball);
    EXPECT_EQ(contact.b, box);
    // The corner is the contact point, and the normal runs from it to the ball's centre.
    EXPECT_NEAR(contact.point.x, 0.5f, 1e-3f);
    EXPECT_NEAR(contact.point.y, 0.5f, 1e-3f);
    const Vec2 n = contact.normal;
    // In the first case the ball's path is 0.3 beside the corner and its radius is 0.5, so its
    // centre is 0.4 above the corner at contact and the normal is (0.6, 0.8). The velocity (0, -6)
    // has -4.8 along it and becomes (5.76, 1.68).
    const Vec2 expected = c.velocity - n * (2.f * Dot(c.velocity, n));
    SCOPED_TRACE(testing::Message() << "normal " << n.x << ", " << n.y);
    EXPECT_GT(n.x, 0.f);
    EXPECT_GT(n.y, 0.f);
    EXPECT_NEAR(world.Velocity(ball).x, expected.x, 1e-3f);
    EXPECT_NEAR(world.Velocity(ball).y, expected.y, 1e-3f);
  }
}

TEST(PhysicsSolverTest, EachPairIsReportedOncePerStepEvenWhenTouchedTwice) {
  // A ball in a corridor barely wider than itself hits both walls several times in one step.
  PhysicsSolver world;
  const BodyId left = AddBox(world, {-0.6f, 0.f}, {0.5f, 2.f});
  const BodyId right = AddBox(world, {0.6f, 0.f}, {0.5f, 2.f});
  // The walls' inner faces are at -0.1 and 0.1, so a ball of radius 0.08 has 0.04 to move in,
  // against 0.5 of way in the step: about a dozen crossings, yet one report per wall.
  const BodyId ball = AddBall(world, {0.f, 0.f}, {30.f, 0.5f}, 0.08f);
  world.Step(kStep);
  EXPECT_EQ(CountContacts(world, ball, left), 1);
  EXPECT_EQ(CountContacts(world, ball, right), 1);
  EXPECT_EQ(world.Contacts().size(), 2u);
  EXPECT_LT(std::fabs(world.Position(ball).x), 0.1f);
}

TEST(PhysicsSolverTest, ContactCarriesPointNormalAndRelativeVelocity) {
  PhysicsSolver world;
  const BodyId wall = AddBox(world, {1.f, 0.f}, {0.1f, 1.f});
  const BodyId ball = AddBall(world, {0.7f, 0.2f}, {6.f, 0.f}, 0.1f);
  world.Step(kStep);
  ASSERT_EQ(world.Contacts().size(), 1u);
  const Contact& contact = world.Contacts()[0];
  EXPECT_EQ(contact.a, ball);
  EXPECT_EQ(contact.b, wall);
  EXPECT_FALSE(contact.trigger);
  EXPECT_NEAR(contact.point.x, 0.9f, 1e-3f);
  EXPECT_NEAR(contact.point.y, 0.2f, 1e-4f);
  EXPECT_EQ(contact.normal, (Vec2{-1.f, 0.f}));
  // Taken before the bounce, `a` less `b`, whereas Velocity() already gives the reflected one.
  EXPECT_EQ(contact.relativeVelocity, (Vec2{6.f, 0.f}));
  EXPECT_EQ(world.Velocity(ball), (Vec2{-6.f, 0.f}));
}

TEST(PhysicsSolverTest, TriggerReportsTheEnteringBodyOnceAndDoesNotDeflectIt) {
  PhysicsSolver world;
  const BodyId trigger = AddBox(world, {0.f, 0.f}, {0.3f, 0.3f});
  world.SetTrigger(trigger, true);
  const Vec2 velocity{3.f, 0.f};
  const BodyId ball = AddBall(world, {-0.6f, 0.f}, velocity, 0.05f);
  int enters = 0;
  // At 0.05 a step the ball goes from -0.6 to 0.9 and is inside from -0.35 to 0.35. The report
  // belongs to the step of entry; the steps inside and the exit add nothing.
  for (int i = 0; i < 30; ++i) {
    world.Step(kStep);
    for (const Contact& contact : world.Contacts()) {
      ASSERT_TRUE(contact.trigger);
      EXPECT_EQ(contact.a.index == ball.index ? contact.b : contact.a, trigger);
      ++enters;
    }
    ASSERT_EQ(world.Velocity(ball), velocity);
  }
  EXPECT_EQ(enters, 1);
  EXPECT_GT(world.Position(ball).x, 0.4f);

  // Coming back through it is a new entry.
  world.SetVelocity(ball, {-3.f, 0.f});
  for (int i = 0; i < 30; ++i) {
    world.Step(kStep);
    enters += static_cast<int>(world.Contacts().size());
  }
  EXPECT_EQ(enters, 2);
}

TEST(PhysicsSolverTest, FallingTriggerBoxMeetsAStaticBoxAndKeepsFalling) {
  PhysicsSolver world;
  const BodyId paddle = AddBox(world, {0.f, -1.f}, {1.f, 0.1f});
  const BodyId powerUp = AddBox(world, {0.f, 0.f}, {0.1f, 0.1f}, BodyKind::Dynamic);
  world.SetTrigger(powerUp, true);
  // Without this, gravity would speed the dynamic box up, as it does the crate in the next test,
  // and the exact comparison of its velocity would fail.
  world.SetGravityScale(powerUp, 0.f);
  world.SetVelocity(powerUp, {0.f, -2.f});
  int enters = 0;
  for (int i = 0; i < 90; ++i) {
    world.Step(kStep);
    enters += CountContacts(world, powerUp, paddle);
  }
  EXPECT_EQ(enters, 1);
  EXPECT_LT(world.Position(powerUp).y, -2.f);
  EXPECT_EQ(world.Velocity(powerUp), (Vec2{0.f, -2.f}));
}

TEST(PhysicsSolverTest, SolidDynamicBoxLandsOnAStaticBox) {
  PhysicsSolver world;
  const BodyId floor = AddBox(world, {0.f, -1.f}, {2.f, 0.1f});
  const BodyId crate = AddBox(world, {0.f, 0.f}, {0.1f, 0.1f}, BodyKind::Dynamic);
  int contacts = 0;
  for (int i = 0; i < 120; ++i) {
    world.Step(kStep);
    contacts += CountContacts(world, crate, floor);
  }
  // The number of contacts is left open, since the crate may be reported again while it settles.
  // Its resting height is fixed: floor top at -0.9 plus half size 0.1.
  EXPECT_GT(contacts, 0);
  EXPECT_NEAR(world.Position(crate).y, -0.8f, 0.01f);
}

TEST(PhysicsSolverTest, DisabledBoxStopsCollidingAtOnce) {
  PhysicsSolver world;
  const BodyId block = AddBox(world, {0.f, 0.f}, {0.1f, 0.1f});
  const BodyId ball = AddBall(world, {-0.5f, 0.f}, {6.f, 0.f});
  world.Step(kStep);
  world.SetEnabled(block, false);
  for (int i = 0; i < 20; ++i) {
    world.Step(kStep);
    EXPECT_TRUE(world.Contacts().empty());
  }
  EXPECT_GT(world.Position(ball).x, 0.5f);
  RaycastHit hit;
  EXPECT_FALSE(world.Raycast({-1.f, 0.08f}, {1.f, 0.f}, 5.f, LayerMatrix::kAllLayers, hit));

  world.SetEnabled(block, true);
  // No Step lies between enabling and this ray, so the switch has to reach ray queries at once.
  EXPECT_TRUE(world.Raycast({-1.f, 0.08f}, {1.f, 0.f}, 5.f, LayerMatrix::kAllLayers, hit));
  EXPECT_EQ(hit.body, block);
}

TEST(PhysicsSolverTest, BallsCollideWithBallsOnlyWhereTheirLayersAsk) {
  for (const bool collide : {false, true}) {
    SCOPED_TRACE(collide);
    PhysicsSolver world;
    world.SetLayerCollision(3, 3, collide);
    const BodyId a = AddBall(world, {-0.5f, 0.f}, {3.f, 0.f}, 0.1f);
    const BodyId b = AddBall(world, {0.5f, 0.f}, {-3.f, 0.f}, 0.1f);
    world.SetLayer(a, 3);
    world.SetLayer(b, 3);
    int contacts = 0;
    // The balls are 0.8 short of touching and close at 6 units per second, so they meet after 8
    // steps. If they ignore each other, `a` ends at 1.
    for (int i = 0; i < 30; ++i) {
      world.Step(kStep);
      contacts += CountContacts(world, a, b);
    }
    if (collide) {
      EXPECT_EQ(contacts, 1);
      EXPECT_LT(world.Position(a).x, -0.2f);
      EXPECT_GT(world.Velocity(b).x, 0.f);
    } else {
      EXPECT_EQ(contacts, 0);
      EXPECT_GT(world.Position(a).x, 0.5f);
      EXPECT_EQ(world.Velocity(b), (Vec2{-3.f, 0.f}));
    }
  }
}

TEST(PhysicsSolverTest, BallPushedIntoAWallByAnotherBallLeavesItNextStep) {
  PhysicsSolver world;
  const BodyId wall = AddBox(world, {1.f, 0.f}, {0.5f, 1.f});
  // Resting a hair from the wall, with a second ball overlapping it from the other side: the
  // balls part after the sweeps, which puts the first into the wall.
  const BodyId a = AddBall(world, {0.449f, 0.f}, {}, 0.05f);
  AddBall(world, {0.369f, 0.f}, {}, 0.05f);
  // The balls' centres are 0.08 apart where 0.1 is needed, an overlap of 0.02, while the first has
  // 0.001 of room before the wall. Parting them must therefore press it in.
  world.Step(kStep);
  const float depth = world.Position(a).x + 0.05f - 0.5f;
  ASSERT_GT(depth, 0.f) << "the balls did not push the first into the wall";
  // The next step looks at its start again, though neither ball moves by itself: out of the wall,
  // with the contact reported (the other ball, still touching, pushes it back by half as much).
  world.Step(kStep);
  EXPECT_EQ(CountContacts(world, a, wall), 1);
  EXPECT_LT(world.Position(a).x + 0.05f - 0.5f, depth * 0.75f);
}

TEST(PhysicsSolverTest, LayerMatrixKeepsABallFromABoxOnAnIgnoredLayer) {
  PhysicsSolver world;
  const BodyId block = AddBox(world, {0.f, 0.f}, {0.1f, 0.5f});
  world.SetLayer(block, 8);
  const BodyId ball = AddBall(world, {-0.5f, 0.f}, {6.f, 0.f});
  world.SetLayer(ball, 9);
  world.SetLayerCollision(8, 9, false);
  for (int i = 0; i < 20; ++i) world.Step(kStep);
  EXPECT_GT(world.Position(ball).x, 0.5f);
  // Names the layers the other way round than the call that turned the pair off: the pair has no
  // order. The ball, by now at 1.5, then has to be stopped by the block's right side instead of
  // flying back to -0.5.
  world.SetLayerCollision(9, 8, true);
  world.SetVelocity(ball, {-6.f, 0.f});
  for (int i = 0; i < 20; ++i) world.Step(kStep);
  EXPECT_GT(world.Position(ball).x, 0.1f);
}

TEST(PhysicsSolverTest, BoxMovedIntoABallPushesItOutAndReportsTheContact) {
  PhysicsSolver world;
  const BodyId paddle = AddBox(world, {0.f, -2.f}, {0.5f, 0.1f}, BodyKind::Kinematic);
  const BodyId ball = AddBall(world, {0.1f, 0.f}, {0.f, -1.f}, 0.1f);
  world.Step(kStep);
  EXPECT_TRUE(world.Contacts().empty());
  // The paddle jumps up under the ball: it must leave upwards, not stick or fall through.
  world.SetPosition(paddle, {0.f, world.Position(ball).y - 0.05f});
  // The paddle's top now lies 0.05 above the ball's centre, so the centre is inside the box. The
  // top is the nearest face, 0.05 away against 0.15 to the bottom and 0.4 to the side, and so the
  // way out.
  world.Step(kStep);
  ASSERT_EQ(CountContacts(world, ball, paddle), 1);
  const Vec2 p = world.Position(ball);
  EXPECT_GE(DistanceToBox(p, world.Position(paddle), {0.5f, 0.1f}), 0.1f * 0.999f);
  EXPECT_GT(p.y, world.Position(paddle).y);
  EXPECT_GT(world.Velocity(ball).y, 0.f);
}

TEST(PhysicsSolverTest, BoxThatAppearsOverAStillBallPushesItOut) {
  // A still ball has settled: nothing near it changed. Each way a box can come to cover it must
  // still push it out at the next step.
  enum class Way { Created, Enabled, Moved, Grown };
  for (const Way way : {Way::Created, Way::Enabled, Way::Moved, Way::Grown}) {
    SCOPED_TRACE(static_cast<int>(way));
    PhysicsSolver world;
    const BodyId ball = AddBall(world, {0.f, 0.f}, {0.f, 0.f}, 0.1f);
    // For Created there is no box while the ball settles, so the id stays empty until the switch
    // below. In the other ways the box starts with its top at -0.9, well below the ball.
    BodyId box = way == Way::Created ? BodyId{} : AddBox(world, {0.f, -1.f}, {0.3f, 0.1f});
    if (way == Way::Enabled) {
      world.SetEnabled(box, false);
      world.SetPosition(box, {0.f, -0.15f});
    }
    for (int i = 0; i < 5; ++i) world.Step(kStep);
    ASSERT_TRUE(world.Contacts().empty());
    switch (way) {
      case Way::Created:
        box = AddBox(world, {0.f, -0.15f}, {0.3f, 0.1f});
        break;
      case Way::Enabled:
        world.SetEnabled(box, true);
        break;
      case Way::Moved:
        world.SetPosition(box, {0.f, -0.15f});
        break;
      case Way::Grown:
        // The box stays at -1 and grows to a half height of 0.95, so its top reaches -0.05, the
        // same as in the other ways. The ball's lowest point is -0.1, so the overlap is 0.05 each
        // time.
        world.SetBox(box, {0.3f, 0.95f});
        break;
    }
    world.Step(kStep);
    EXPECT_EQ(CountContacts(world, ball, box), 1);
    const Vec2 half = world.HalfSize(box);
    EXPECT_GE(DistanceToBox(world.Position(ball), world.Position(box), half), 0.1f * 0.999f);
  }
}

TEST(PhysicsSolverTest, MovedBoxCollidesWhereItIsNow) {
  // Moved before the first step, after it (the grid is built: the box changes its place in it),
  // and with many boxes moved at once (more than the grid takes without a rebuild).
  for (const int movedAfter : {0, 1, 40}) {
    SCOPED_TRACE(movedAfter);
    PhysicsSolver world;
    const BodyId block = AddBox(world, {0.f, 0.f}, {0.05f, 0.05f});
    std::vector<BodyId> others;
    for (int i = 1; i < 60; ++i) others.push_back(AddBox(world, {0.1f * i, 3.f}, {0.05f, 0.05f}));
    if (movedAfter > 0) world.Step(kStep);
    for (int i = 1; i < movedAfter; ++i) world.SetPosition(others[i], {0.1f * i, 3.5f});
    // In the ball's path but beyond the old place. If the move went unnoticed, the ball would turn
    // back near the origin; if the box were lost, it would fly on to 1.5. The checks on position
    // and velocity rule out both.
    world.SetPosition(block, {1.f, 0.f});
    const BodyId ball = AddBall(world, {-0.5f, 0.f}, {6.f, 0.f});
    for (int i = 0; i < 20; ++i) world.Step(kStep);
    EXPECT_GT(world.Position(ball).x, 0.1f);
    EXPECT_LT(world.Velocity(ball).x, 0.f);
    EXPECT_GT(world.Moved().size(), 0u);
  }
}

TEST(PhysicsSolverTest, MovedListsOnlyBodiesThatMoved) {
  PhysicsSolver world;
  AddBox(world, {0.f, -3.f}, {2.f, 0.1f});
  const BodyId still = AddBall(world, {1.f, 0.f}, {0.f, 0.f});
  const BodyId moving = AddBall(world, {-1.f, 0.f}, {1.f, 0.f});
  world.Step(kStep);
  ASSERT_EQ(world.Moved().size(), 1u);
  EXPECT_EQ(world.Moved()[0], moving);
  // A ball from AddBall does not fall until told to; with a gravity scale the one at rest starts
  // to move and joins the list of this step.
  world.SetGravityScale(still, 1.f);
  world.Step(kStep);
  EXPECT_EQ(world.Moved().size(), 2u);
}

// One ray and what it should meet; point and normal are read just for rays that hit. The direction
// need not have length 1: "right to the wall" passes {2, 0}, and its hit distance is still
// expected to be 2.8 world units.
struct RayCase {
  const char* name;
  Vec2 origin;
  Vec2 direction;
  float distance;
  bool hits;
  Vec2 point;
  Vec2 normal;
};

TEST(PhysicsSolverTest, RaycastReturnsTheFirstHitPointAndSurfaceNormal) {
  PhysicsSolver world;
  // A row of blocks in the grid, a wall in the large list and a ball.
  for (int i = 0; i < 10; ++i) AddBox(world, {0.1f * i, 1.f}, {0.05f, 0.05f});
  AddBox(world, {3.f, 0.f}, {0.2f, 3.f});
  AddBall(world, {0.f, -1.f}, {0.f, 0.f}, 0.2f);
  const float inf = INFINITY;
  const RayCase cases[] = {
      {"up into a block", {0.3f, 0.f}, {0.f, 1.f}, inf, true, {0.3f, 0.95f}, {0.f, -1.f}},
      {"right to the wall", {0.f, 0.f}, {2.f, 0.f}, inf, true, {2.8f, 0.f}, {-1.f, 0.f}},
      {"too short for the wall", {0.f, 0.f}, {1.f, 0.f}, 2.f, false, {}, {}},
      {"down onto the ball", {0.f, 0.f}, {0.f, -1.f}, 5.f, true, {0.f, -0.8f}, {0.f, 1.f}},
      {"along the row from its end", {-1.f, 1.f}, {1.f, 0.f}, inf, true, {-0.05f, 1.f}, {-1.f, 0.f}},
      {"past everything", {0.f, 0.f}, {-1.f, 0.f}, inf, false, {}, {}},
      {"from inside a block, out of it", {0.3f, 1.f}, {0.f, 1.f}, inf, false, {}, {}},
  };
  // The ray that begins inside a block expects no hit: the box it starts in is passed over, and
  // nothing lies above it.
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    ASSERT_EQ(world.Raycast(c.origin, c.direction, c.distance, LayerMatrix::kAllLayers, hit), c.hits);
    if (!c.hits) continue;
    EXPECT_NEAR(hit.point.x, c.point.x, 1e-4f);
    EXPECT_NEAR(hit.point.y, c.point.y, 1e-4f);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
    EXPECT_NEAR(hit.distance, (hit.point - c.origin).Length(), 1e-4f);
  }
}

TEST(PhysicsSolverTest, RaycastSkipsLayersOutsideItsMask) {
  PhysicsSolver world;
  const BodyId near = AddBox(world, {1.f, 0.f}, {0.1f, 0.1f});
  const BodyId far = AddBox(world, {2.f, 0.f}, {0.1f, 0.1f});
  world.SetLayer(near, 5);
  RaycastHit hit;
  // The mask has one bit per layer; clearing bit 5 hides `near`.
  ASSERT_TRUE(world.Raycast({0.f, 0.f}, {1.f, 0.f}, 10.f, ~(1u << 5), hit));
  EXPECT_EQ(hit.body, far);
  ASSERT_TRUE(world.Raycast({0.f, 0.f}, {1.f, 0.f}, 10.f, LayerMatrix::kAllLayers, hit));
  EXPECT_EQ(hit.body, near);
}

TEST(PhysicsSolverTest, NonFiniteInputMovesNothingAndHitsNothing) {
  PhysicsSolver world;
  AddBox(world, {0.f, 0.f}, {0.1f, 0.1f});
  const float nan = std::nanf("");
  // One bad component holds the whole body: the y velocity of 1 is not applied either.
  const BodyId ball = AddBall(world, {-0.5f, 0.f}, {nan, 1.f});
  const BodyId fast = AddBall(world, {0.5f, 0.f}, {INFINITY, 0.f});
  world.Step(kStep);
  EXPECT_EQ(world.Position(ball), (Vec2{-0.5f, 0.f}));
  EXPECT_EQ(world.Position(fast), (Vec2{0.5f, 0.f}));
  RaycastHit hit;
  EXPECT_FALSE(world.Raycast({nan, 0.f}, {1.f, 0.f}, 5.f, LayerMatrix::kAllLayers, hit));
  EXPECT_FALSE(world.Raycast({-1.f, 0.f}, {INFINITY, 0.f}, 5.f, LayerMatrix::kAllLayers, hit));
  EXPECT_FALSE(world.Raycast({-1.f, 0.f}, {0.f, 0.f}, 5.f, LayerMatrix::kAllLayers, hit));
  EXPECT_TRUE(world.Raycast({-1.f, 0.f}, {1.f, 0.f}, 5.f, LayerMatrix::kAllLayers, hit));

  LogCapture log;
  const BodyId mover = AddBox(world, {2.f, 2.f}, {0.1f, 0.1f}, BodyKind::Kinematic);
  world.SetVelocity(mover, {nan, 0.f});
  world.Step(kStep);
  world.SetPosition(mover, {INFINITY, 0.f});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "NaN or infinity"));
  EXPECT_EQ(world.Position(mover), (Vec2{2.f, 2.f}));
  world.Step(kStep);
}

TEST(PhysicsSolverTest, BoxesFarApartStillCollideWhereTheyAre) {
  // Finite but far: a box parked out of sight beside the play field. Ints of cells would overflow.
  struct Case {
    Vec2 at;
  };
  const Case cases[] = {{{1e6f, 1e6f}}, {{1e12f, 0.f}}, {{0.f, -1e12f}}, {{1e30f, 0.f}}, {{-1e30f, 1e30f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
    PhysicsSolver world;
    const BodyId block = AddBox(world, {0.f, 0.f}, {0.1f, 0.1f});
    const BodyId parked = AddBox(world, c.at, {0.1f, 0.1f});
    const BodyId ball = AddBall(world, {-0.5f, 0.f}, {6.f, 0.f});
    int contacts = 0;
    for (int i = 0; i < 10; ++i) {
      world.Step(kStep);
      contacts += CountContacts(world, ball, block);
      EXPECT_EQ(CountContacts(world, ball, parked), 0);
    }
    EXPECT_EQ(contacts, 1);
    EXPECT_LT(world.Velocity(ball).x, 0.f);
    RaycastHit hit;
    // At -1e12 neighbouring floats are 65536 apart, so taking 1 from y gives y again and the ray
    // starts right on the parked box. That still has to count as a hit.
    EXPECT_TRUE(world.Raycast({c.at.x, c.at.y - 1.f}, {0.f, 1.f}, 2.f, LayerMatrix::kAllLayers, hit));
  }
}

TEST(PhysicsSolverTest, DestroyedIdsStopBeingValid) {
  PhysicsSolver world;
  const BodyId first = AddBox(world, {0.f, 0.f}, {0.1f, 0.1f});
  world.DestroyBody(first);
  EXPECT_FALSE(world.IsValid(first));
  const BodyId second = AddBox(world, {0.f, 0.f}, {0.1f, 0.1f});
  // The slot is used again, so the index alone does not tell the two boxes apart; IsValid has to
  // refuse the old id by the rest of it.
  EXPECT_EQ(second.index, first.index);
  EXPECT_FALSE(world.IsValid(first));
  EXPECT_TRUE(world.IsValid(second));
  EXPECT_EQ(world.BodyCount(), 1u);
}

TEST(PhysicsSolverTest, BallFallingOnTheJointOfTwoBlocksBouncesStraightUp) {
  // Blocks laid edge to edge: the joint between them is not a corner to bounce off sideways.
  PhysicsSolver world;
  const BodyId left = AddBox(world, {-0.05f, 0.f}, {0.05f, 0.05f});
  const BodyId right = AddBox(world, {0.05f, 0.f}, {0.05f, 0.05f});
  // The tops are at 0.05, so the ball touches with its centre at 0.09, exactly over the joint,
  // equally near to both blocks. One of them must take the bounce with a normal straight up, and
  // the other must add neither a second contact nor a sideways push.
  const BodyId ball = AddBall(world, {0.f, 0.5f}, {0.f, -8.f}, 0.04f);
  int contacts = 0;
  for (int i = 0; i < 10; ++i) {
    world.Step(kStep);
    for (const Contact& contact : world.Contacts()) {
      ++contacts;
      EXPECT_EQ(contact.a, ball);
      EXPECT_TRUE(contact.b == left || contact.b == right);
      EXPECT_NEAR(contact.normal.x, 0.f, 1e-6f);
      EXPECT_NEAR(contact.normal.y, 1.f, 1e-6f);
    }
  }
  EXPECT_EQ(contacts, 1);
  EXPECT_NEAR(world.Velocity(ball).x, 0.f, 1e-6f);
  EXPECT_NEAR(world.Velocity(ball).y, 8.f, 1e-4f);
}

int g_assertions = 0;
void CountAssertion(const char*, const char*, int) { ++g_assertions; }

TEST(PhysicsSolverTest, StaleIdIsRefusedAndNeverReachesTheBodyInItsSlot) {
  // The handler is shared by the whole program, so the earlier one is kept and put back at the
  // end. Counting instead of stopping lets the test go on past refused calls.
  const AssertHandler previous = SetAssertHandler(&CountAssertion);
  g_assertions = 0;
  PhysicsSolver world;
  const BodyId old = AddBall(world, {0.f, 0.f}, {1.f, 0.f});
  world.DestroyBody(old);
  const BodyId now = AddBall(world, {2.f, 0.f}, {0.f, 3.f});
  ASSERT_EQ(now.index, old.index);
  world.SetVelocity(old, {9.f, 9.f});
  world.SetPosition(old, {5.f, 5.f});
  world.SetEnabled(old, false);
  world.DestroyBody(old);
  EXPECT_EQ(world.Velocity(now), (Vec2{0.f, 3.f}));
  EXPECT_EQ(world.Position(now), (Vec2{2.f, 0.f}));
  EXPECT_TRUE(world.Enabled(now));
  EXPECT_TRUE(world.IsValid(now));
  EXPECT_EQ(world.Velocity(old), Vec2{});
  // Five calls use the dead id: SetVelocity, SetPosition, SetEnabled, DestroyBody and the read by
  // Velocity, which answers zero. IsValid may be asked about a dead id without an assertion. With
  // asserts compiled out the refusals remain and the count stays at zero.
  EXPECT_EQ(g_assertions, VM_ASSERTS_ENABLED ? 5 : 0);
  SetAssertHandler(previous);
}

// The match's right wall and paddle, in world units (ball radius 0.04).
constexpr Vec2 kWallCentre{2.7f, 0.f};
constexpr Vec2 kWallHalf{0.5f, 4.9f};
constexpr Vec2 kPaddleHalf{0.3f, 0.05f};
constexpr float kBallRadius = 0.04f;

TEST(PhysicsSolverTest, BallBetweenAMovingPaddleAndAWallStaysOutOfTheWall) {
  PhysicsSolver world;
  AddBox(world, kWallCentre, kWallHalf);
  const BodyId paddle = AddBox(world, {1.80f, -3.3f}, kPaddleHalf, BodyKind::Kinematic);
  world.SetVelocity(paddle, {3.f, 0.f});
  // The paddle's right edge is at 2.1 and the wall begins at 2.2, with a ball 0.08 across between
  // them. The paddle closes 0.05 a step, so within two steps no room is left and the ball has to
  // slip out above or below.
  const BodyId ball = AddBall(world, {2.14004f, -3.28f}, {35.44f, -3.69f}, kBallRadius);
  for (int i = 0; i < 60; ++i) {
    // The paddle stops where the wall begins, as the play-area limits keep it.
    if (world.Position(paddle).x + kPaddleHalf.x >= kWallCentre.x - kWallHalf.x) {
      world.SetVelocity(paddle, {});
    }
    world.Step(kStep);
    const Vec2 p = world.Position(ball);
    ASSERT_GE(DistanceToBox(p, kWallCentre, kWallHalf), kBallRadius * 0.999f) << "in the wall at step " << i;
    // The distance alone would also pass for a ball on the wall's far side.
    ASSERT_LT(p.x, kWallCentre.x - kWallHalf.x) << "beyond the wall at step " << i;
    ASSERT_LT(world.Velocity(ball).Length(), 50.f) << "speeding up at step " << i;
  }
}

TEST(PhysicsSolverTest, MovingPaddleCarriesTheBallItMeets) {
  struct Case {
    const char* name;
    Vec2 ball;  // from the paddle's centre
    Vec2 ballVelocity;
    Vec2 paddleVelocity;
    bool byPosition;  // moved by SetPosition each step, as the match moves it
  };
  // Places the ball 0.001 clear of the paddle, so that they meet in the first step.
  const float above = kPaddleHalf.y + kBallRadius + 0.001f;
  const float beside = kPaddleHalf.x + kBallRadius + 0.001f;
  const Case cases[] = {
      {"up 5.5", {0.f, above}, {0.f, -5.f}, {0.f, 5.5f}, false},
      {"up 12", {0.1f, above}, {0.f, -5.f}, {0.f, 12.f}, false},
      {"up 40 by position", {0.f, above}, {0.f, -5.f}, {0.f, 40.f}, true},
      {"sideways 6", {beside, 0.f}, {}, {6.f, 0.f}, false},
      {"sideways 30 by position", {beside, 0.f}, {}, {30.f, 0.f}, true},
      {"sideways into a ball coming at it", {beside, 0.f}, {-8.f, 0.f}, {20.f, 0.f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsSolver world;
    const BodyId paddle = AddBox(world, {0.f, 0.f}, kPaddleHalf, BodyKind::Kinematic);
    const BodyId ball = AddBall(world, c.ball, c.ballVelocity, kBallRadius);
    if (!c.byPosition) world.SetVelocity(paddle, c.paddleVelocity);
    const Vec2 side = c.paddleVelocity.Normalized();
    int contacts = 0;
    for (int i = 0; i < 10; ++i) {
      // No velocity is set here. At 40 units per second the paddle jumps 0.667 a step, over six
      // times its height, so the solver has to treat the jump as motion for the ball to be carried
      // and not left behind.
      if (c.byPosition) world.SetPosition(paddle, world.Position(paddle) + c.paddleVelocity * kStep);
      world.Step(kStep);
      contacts += CountContacts(world, ball, paddle);
      const Vec2 offset = world.Position(ball) - world.Position(paddle);
      ASSERT_GE(DistanceToBox(world.Position(ball), world.Position(paddle), kPaddleHalf),
                kBallRadius * 0.999f)
          << "inside the paddle at step " << i;
      // Still on the side the paddle moves towards, and leaving at least as fast as it.
      ASSERT_GT(Dot(offset, side), 0.f) << "behind the paddle at step " << i;
    }
    EXPECT_GE(contacts, 1);
    EXPECT_GE(Dot(world.Velocity(ball), side), c.paddleVelocity.Length());
  }
}

TEST(PhysicsSolverTest, BallStartingAHairInsideABoxStillCollidesWithIt) {
  for (const float depth : {1e-6f, 5e-6f, 1.9e-5f}) {
    SCOPED_TRACE(depth);
    {
      PhysicsSolver world;
      const BodyId wall = AddBox(world, {1.f, 0.f}, {0.5f, 1.f});
      const BodyId ball = AddBall(world, {0.5f - kBallRadius + depth, 0.f}, {5.f, 0.f}, kBallRadius);
      world.Step(kStep);
      EXPECT_EQ(CountContacts(world, ball, wall), 1);
      EXPECT_LT(world.Velocity(ball).x, 0.f);
      for (int i = 0; i < 5; ++i) world.Step(kStep);
      EXPECT_LT(world.Position(ball).x, 0.5f - kBallRadius * 0.999f);
    }
    {
      // A paddle rising to end just under a falling ball.
      PhysicsSolver world;
      const BodyId ball = AddBall(world, {0.f, 1.f}, {0.f, -2.f}, kBallRadius);
      const BodyId paddle = AddBox(world, {0.f, 0.5f}, kPaddleHalf, BodyKind::Kinematic);
      const float ballEnd = 1.f - 2.f * kStep;
      // The ball ends the step at 0.9667, and this puts the paddle's top at the ball's lowest
      // point there, plus `depth`. The overlap thus comes about during the step and not before it.
      world.SetPosition(paddle, {0.f, ballEnd - kBallRadius - kPaddleHalf.y + depth});
      world.Step(kStep);
      EXPECT_EQ(CountContacts(world, ball, paddle), 1);
      EXPECT_GT(world.Velocity(ball).y, 0.f);
      for (int i = 0; i < 5; ++i) world.Step(kStep);
      EXPECT_GT(world.Position(ball).y, world.Position(paddle).y + kPaddleHalf.y);
    }
  }
}

TEST(PhysicsSolverTest, FastPaddleAmongManyBallsNeverPutsOneOutsideTheArenaOrInsideABox) {
  // A walled arena as the match's: blocks that break when hit, a paddle dragged fast from wall to
  // wall near the floor, balls at the match's speeds.
  constexpr float kHalfW = 2.2f;
  constexpr float kHalfH = 3.9f;
  PhysicsSolver world;
  AddWalls(world, kHalfW, kHalfH);
  std::vector<std::pair<BodyId, Vec2>> blocks;
  for (int row = 0; row < 6; ++row) {
    // Even rows are full with 40 blocks; odd rows leave out every second one, 20 blocks with
    // openings 0.1 wide, which a ball 0.08 across can enter.
    for (int column = 0; column < 40; column += 1 + row % 2) {
      const Vec2 centre{-1.95f + 0.1f * column, 2.f + 0.1f * row};
      blocks.push_back({AddBox(world, centre, {0.05f, 0.05f}), centre});
    }
  }
  const BodyId paddle = AddBox(world, {0.f, -3.3f}, kPaddleHalf, BodyKind::Kinematic);
  std::vector<BodyId> balls;
  uint32_t seed = 12345;
  // The fixed seed and unsigned arithmetic that wraps at 2^32 give the same sequence on every run.
  // The upper 24 bits divided by 2^24 fit a float exactly, so the result runs from 0 up to but not
  // including 1.
  auto random = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < 400; ++i) {
    const float angle = random() * 6.2831853f;
    const float speed = 5.f + 7.f * random();
    // Keeps x within 2.1 and y from -3.2 to 1.8, so no ball starts in a wall (2.2), in the paddle
    // (top at -3.25) or in the blocks (lowest edge at 1.95).
    const Vec2 at{-2.1f + 4.2f * random(), -3.2f + 5.f * random()};
    balls.push_back(AddBall(world, at, Vec2{std::cos(angle), std::sin(angle)} * speed, kBallRadius));
  }
  // Balls never meet balls in the match.
  world.SetLayerCollision(8, 8, false);
  for (const BodyId ball : balls) world.SetLayer(ball, 8);
  const float reach = kHalfW - kPaddleHalf.x;
  for (int i = 0; i < 600; ++i) {
    // Wall to wall and back in about 0.4 s: up to 30 units/s, with a little vertical play.
    const float phase = static_cast<float>(i) * kStep * 15.f;
    // With `reach` at 1.9 the paddle's edge just comes up to the wall at either end of the swing,
    // so balls caught between the two have to leave above or below.
    world.SetPosition(paddle, {reach * std::sin(phase), -3.3f + 0.2f * std::sin(phase * 0.37f)});
    world.Step(kStep);
    for (const Contact& contact : world.Contacts()) {
      for (const auto& [block, centre] : blocks) {
        // Looks in `b`, since the ball is `a` in these pairs. Two balls can hit one block in the
        // same step, so it may be off already. The list is being walked here, so SetEnabled must
        // leave the current contacts in place.
        if (contact.b == block && world.Enabled(block)) world.SetEnabled(block, false);
      }
    }
    for (const BodyId ball : balls) {
      const Vec2 p = world.Position(ball);
      ASSERT_TRUE(std::fabs(p.x) <= kHalfW - kBallRadius * 0.999f &&
                  std::fabs(p.y) <= kHalfH - kBallRadius * 0.999f)
          << "ball " << ball.index << " outside the arena at step " << i << ": " << p.x << ", " << p.y;
      for (const auto& [block, centre] : blocks) {
        if (!world.Enabled(block)) continue;
        ASSERT_GE(DistanceToBox(p, centre, {0.05f, 0.05f}), kBallRadius * 0.999f)
            << "ball " << ball.index << " inside a block at step " << i;
      }
    }
  }
}

}  // namespace
}  // namespace vellomar
