// Blocks are UI images with box colliders: the ball must meet them where they are drawn, on
// every screen shape the canvas scales to.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/time/time.h"
#include "ui_test_scene.h"

namespace vellomar {
namespace {

struct Resolution {
  int width;
  int height;
};

// Each test runs once per screen shape. Time is static, so it is reset on both sides of a test.
class CanvasCollisionTest : public ::testing::TestWithParam<Resolution> {
 protected:
  void SetUp() override { Time::Reset(); }
  void TearDown() override { Time::Reset(); }
};

// Only for objects whose transform is a RectTransform, such as those from Element: the cast is
// unchecked, and using it on a plain Transform is undefined behaviour.
RectTransform& RectOf(GameObject& object) { return static_cast<RectTransform&>(object.transform()); }

// A block cell in a grid panel, its collider the size of its rectangle in canvas units.
GameObject& Block(UiTestScene& ui, Vec2 center, Vec2 size) {
  GameObject& panel = ui.Element("Grid", {0.f, 200.f}, {1000.f, 800.f});
  GameObject& block = ui.Element("Block", center, size, &panel.transform());
  block.AddComponent<Image>();
  // The size is in the block's own units, so it must take the canvas scaling on its way to the
  // world just as the rectangle does.
  block.AddComponent<BoxCollider2D>().SetSize(size);
  return block;
}

TEST_P(CanvasCollisionTest, BlockColliderCoversTheDrawnRectangle) {
  UiTestScene ui(GetParam().width, GetParam().height);
  GameObject& block = Block(ui, {-150.f, 100.f}, {120.f, 60.f});
  // Corner 0 is the lower left, 1 the upper left and 2 the upper right, so 0 and 2 give the whole
  // extent.
  const auto corners = RectOf(block).GetWorldCorners();
  const Vec2 low = corners[0].xy();
  const Vec2 high = corners[2].xy();
  const Vec2 middle = (low + high) * 0.5f;
  const float far = 100.f;

  struct Ray {
    const char* from;
    Vec2 origin;
    Vec2 direction;
    Vec2 expected;
  };
  // Each ray starts 100 world units outside one side and aims at its middle, so a collider that is
  // shifted or wrongly sized misses the expected edge on at least one side.
  const Ray rays[] = {
      {"above", {middle.x, high.y + far}, {0.f, -1.f}, {middle.x, high.y}},
      {"below", {middle.x, low.y - far}, {0.f, 1.f}, {middle.x, low.y}},
      {"left", {low.x - far, middle.y}, {1.f, 0.f}, {low.x, middle.y}},
      {"right", {high.x + far, middle.y}, {-1.f, 0.f}, {high.x, middle.y}},
  };
  // Relative to the drawn width, so it holds at whatever world size the canvas gives the block.
  const float tolerance = (high.x - low.x) * 1e-3f;
  for (const Ray& ray : rays) {
    const RaycastHit2D hit = Physics2D::Raycast(ray.origin, ray.direction);
    ASSERT_TRUE(hit) << ray.from;
    EXPECT_NEAR(hit.point.x, ray.expected.x, tolerance) << ray.from;
    EXPECT_NEAR(hit.point.y, ray.expected.y, tolerance) << ray.from;
  }
  // Beside the drawn rectangle there is nothing to meet.
  EXPECT_FALSE(Physics2D::Raycast({high.x + tolerance * 10.f, high.y + far}, {0.f, -1.f}));
}

TEST_P(CanvasCollisionTest, BallBouncesOffTheBlockAtItsDrawnEdge) {
  UiTestScene ui(GetParam().width, GetParam().height);
  GameObject& block = Block(ui, {0.f, 0.f}, {200.f, 60.f});
  const auto corners = RectOf(block).GetWorldCorners();
  const float top = corners[1].y;
  const float radius = 0.1f;

  GameObject& ball = ui.scene.CreateObject("Ball");
  // The ball has no parent, so this is in world units. Its lower edge starts 1.9 above the block
  // (2 minus the radius) and closes in at 3 per second, arriving after about 0.63 seconds.
  ball.transform().SetPosition({(corners[0].x + corners[2].x) * 0.5f, top + 2.f, 0.f});
  auto& body = ball.AddComponent<Rigidbody2D>();
  // Without gravity, an upward velocity at the end can only come from the hit.
  body.SetGravityScale(0.f);
  body.SetVelocity({0.f, -3.f});
  body.SetSharedMaterial(std::make_shared<const PhysicsMaterial2D>(PhysicsMaterial2D{"Ball", 1.f, 0.f}));
  ball.AddComponent<CircleCollider2D>().SetRadius(radius);

  float lowest = ball.transform().position().y;
  for (int frame = 0; frame < 120; ++frame) {
    ui.RunFrames(1);
    lowest = std::min(lowest, ball.transform().position().y);
  }
  EXPECT_GT(body.velocity().y, 0.f);          // sent back up
  EXPECT_NEAR(lowest, top + radius, 0.005f);  // turned where the block's top is drawn
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasCollisionTest,
                         ::testing::Values(Resolution{1080, 1920}, Resolution{1536, 2048},
                                           Resolution{1080, 2400}),
                         [](const auto& info) {
                           // Test names may hold letters, digits and underscores, hence the x, as
                           // in 1080x1920.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace vellomar
