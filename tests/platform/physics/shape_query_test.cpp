/*
 * Checks a circle swept against a box, a resting circle against a box, and a box against a box,
 * with answers worked out by hand. The tabled cases run in a loop that traces the case name into
 * failures. Each query returns whether there is contact and fills an out parameter, which is read
 * only after a positive answer.
 */
#include "platform/physics/shape_query.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vellomar {
namespace {

constexpr Aabb kUnitBox{{-0.5f, -0.5f}, {0.5f, 0.5f}};

// The time is a fraction of the displacement, from 0 to 1. Time and normal are not checked when
// touches is false.
struct SweepCase {
  const char* name;
  Vec2 start;
  Vec2 displacement;
  float radius;
  bool touches;
  float time;
  Vec2 normal;
};

// Must stay above the tables, which read it during initialisation, in order of definition.
const float kDiagonal = std::sqrt(0.5f);

// A circle of radius 0.5 meets a face when its centre is 1 from the origin on that axis: from x -2
// moving 2, it reaches -1 at time 0.5. A start that already overlaps counts as no touch.
const SweepCase kSweeps[] = {
    {"left face", {-2.f, 0.f}, {2.f, 0.f}, 0.5f, true, 0.5f, {-1.f, 0.f}},
    {"top face", {0.2f, 3.f}, {0.f, -4.f}, 0.5f, true, 0.5f, {0.f, 1.f}},
    {"right face off centre", {2.f, 0.45f}, {-3.f, 0.f}, 0.5f, true, 1.f / 3.f, {1.f, 0.f}},
    // Aimed at the corner along the diagonal: the rounded corner sends it back the way it came.
    {"corner on the diagonal",
     {2.f, 2.f},
     {-2.f, -2.f},
     0.5f,
     true,
     (1.5f - 0.5f * kDiagonal) / 2.f,
     {kDiagonal, kDiagonal}},
    // Passes the grown box's corner square but misses the rounded corner itself.
    {"misses the rounded corner", {0.45f, 1.45f}, {1.f, -1.f}, 0.5f, false, 0.f, {}},
    {"too short", {-2.f, 0.f}, {0.9f, 0.f}, 0.5f, false, 0.f, {}},
    {"moving away", {-1.5f, 0.f}, {-1.f, 0.f}, 0.5f, false, 0.f, {}},
    {"parallel beside", {-2.f, 1.2f}, {4.f, 0.f}, 0.5f, false, 0.f, {}},
    {"already overlapping", {0.8f, 0.f}, {-1.f, 0.f}, 0.5f, false, 0.f, {}},
    {"ray on a face", {0.f, -3.f}, {0.f, 6.f}, 0.f, true, 2.5f / 6.f, {0.f, -1.f}},
    {"ray from inside", {0.f, 0.f}, {0.f, 6.f}, 0.f, false, 0.f, {}},
};

TEST(SweepCircleBoxTest, FindsTheEarliestTouchAndItsNormal) {
  for (const SweepCase& c : kSweeps) {
    SCOPED_TRACE(c.name);
    SweepHit hit;
    ASSERT_EQ(SweepCircleBox(c.start, c.displacement, c.radius, kUnitBox, hit), c.touches);
    if (!c.touches) continue;
    EXPECT_NEAR(hit.time, c.time, 1e-5f);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-5f);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-5f);
  }
}

TEST(SweepCircleBoxTest, CornerNormalPointsFromTheCornerToTheCentreAtTouch) {
  // Coming straight down just inside the corner's reach: touch where the distance to the corner
  // equals the radius, normal along that offset.
  const Vec2 start{0.8f, 2.f};
  SweepHit hit;
  ASSERT_TRUE(SweepCircleBox(start, {0.f, -4.f}, 0.5f, kUnitBox, hit));
  // The path runs 0.3 right of the corner, so the centre stops 0.4 above it, at y 0.9: time 1.1 /
  // 4 = 0.275, normal (0.6, 0.8).
  const Vec2 centre = start + Vec2{0.f, -4.f} * hit.time;
  const Vec2 offset = centre - Vec2{0.5f, 0.5f};
  EXPECT_NEAR(offset.Length(), 0.5f, 1e-5f);
  EXPECT_NEAR(hit.normal.x, offset.x / 0.5f, 1e-5f);
  EXPECT_NEAR(hit.normal.y, offset.y / 0.5f, 1e-5f);
  EXPECT_GT(hit.normal.x, 0.f);
}

struct PenetrationCase {
  const char* name;
  Vec2 centre;
  bool overlaps;
  Vec2 normal;
  float depth;
};

// Depth is the push along the normal that ends the overlap. With the centre inside at y 0.4, that
// is 0.1 to the top face plus the radius, 0.6. Bare contact is no overlap.
const PenetrationCase kPenetrations[] = {
    {"outside", {1.2f, 0.f}, false, {}, 0.f},
    {"just touching", {1.f, 0.f}, false, {}, 0.f},
    {"into the right face", {0.9f, 0.1f}, true, {1.f, 0.f}, 0.1f},
    {"centre inside near the top", {0.1f, 0.4f}, true, {0.f, 1.f}, 0.6f},
    {"centre inside near the left", {-0.45f, 0.f}, true, {-1.f, 0.f}, 0.55f},
    {"over a corner", {0.8f, 0.8f}, true, {kDiagonal, kDiagonal}, 0.5f - 0.3f * std::sqrt(2.f)},
};

TEST(SweepCircleBoxTest, TinyCircleGrazingACornerFromAfarTouchesItWhereItShould) {
  // Grazes of a block's top-right corner from a unit away, for circles much smaller than that
  // distance: the touch lies on the rounded corner, outside the block, with the corner's normal.
  const Aabb block{{-0.05f, -0.05f}, {0.05f, 0.05f}};
  const Vec2 corner = block.max;
  // At the smallest radius the square is 1e-8, too small for a float to register beside a squared
  // start distance of about 1, so subtracting one from the other would lose the radius.
  for (const float radius : {1e-4f, 1e-3f, 1e-2f}) {
    SCOPED_TRACE(radius);
    int misses = 0;
    for (int i = 0; i < 2000; ++i) {
      const float angle = 0.3f + 1.f * static_cast<float>(i) / 2000.f;  // from above right
      const Vec2 heading{-std::cos(angle), -std::sin(angle)};
      const Vec2 side{-heading.y, heading.x};
      // Closest approach of the centre to the corner: somewhere inside the radius.
      const float offset = radius * (-0.99f + 1.98f * static_cast<float>(i % 97) / 96.f);
      const Vec2 start = corner - heading * 1.f + side * offset;
      SweepHit hit;
      if (!SweepCircleBox(start, heading * 2.f, radius, block, hit)) {
        ++misses;
        continue;
      }
      const Vec2 touch = start + heading * (2.f * hit.time);
      const Vec2 fromCorner = touch - corner;
      const float gap = std::max(std::fabs(touch.x) - 0.05f, 0.f) + std::max(std::fabs(touch.y) - 0.05f, 0.f);
      ASSERT_GT(gap, 0.f) << "inside the block at graze " << i;
      // Only beyond both faces is the corner the nearest point. A circle that lands on a face may
      // be further than its radius from the corner.
      if (touch.x > corner.x && touch.y > corner.y) {
        ASSERT_NEAR(fromCorner.Length(), radius, radius * 0.02f) << "graze " << i;
        ASSERT_GT(Dot(hit.normal, fromCorner), 0.999f * fromCorner.Length()) << "normal at graze " << i;
      }
    }
    EXPECT_EQ(misses, 0);
  }
}

TEST(CirclePenetrationTest, LeavesTheShortestWay) {
  for (const PenetrationCase& c : kPenetrations) {
    SCOPED_TRACE(c.name);
    Penetration out;
    ASSERT_EQ(CirclePenetration(c.centre, 0.5f, kUnitBox, 1e-6f, out), c.overlaps);
    if (!c.overlaps) continue;
    EXPECT_NEAR(out.normal.x, c.normal.x, 1e-5f);
    EXPECT_NEAR(out.normal.y, c.normal.y, 1e-5f);
    EXPECT_NEAR(out.depth, c.depth, 1e-5f);
  }
}

TEST(BoxPenetrationTest, PushesAlongTheSmallerOverlap) {
  Penetration out;
  // The boxes overlap by 0.1 in x, while leaving along y would take 0.7, so the first box is
  // pushed right.
  ASSERT_TRUE(BoxPenetration({{0.4f, -0.2f}, {1.4f, 0.2f}}, kUnitBox, 0.f, out));
  EXPECT_EQ(out.normal, (Vec2{1.f, 0.f}));
  EXPECT_NEAR(out.depth, 0.1f, 1e-6f);
  ASSERT_TRUE(BoxPenetration({{-0.3f, -0.9f}, {0.3f, -0.2f}}, kUnitBox, 0.f, out));
  EXPECT_EQ(out.normal, (Vec2{0.f, -1.f}));
  EXPECT_NEAR(out.depth, 0.3f, 1e-6f);
  // Sharing only the edge at x 0.5 is not an overlap.
  EXPECT_FALSE(BoxPenetration({{0.5f, 0.f}, {1.f, 1.f}}, kUnitBox, 0.f, out));
}

}  // namespace
}  // namespace vellomar
