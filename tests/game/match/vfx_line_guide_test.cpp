#include "game/match/vfx_line_guide.h"

#include <gtest/gtest.h>

#include "allocation_count.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/line_renderer.h"
#include "support/ui_audio_scene.h"

namespace vellomar {
namespace {

void ExpectNear(Vec3 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_EQ(actual.z, 0.f);
}

// The guide with its two lines, as the paddle carries it, in a world with the real physics.
class VFXLineGuideTest : public UiAudioSceneTest {
 protected:
  void SetUp() override {
    UiAudioSceneTest::SetUp();
    GameObject& object = Compose("LineGuide");
    _guide = &object.AddComponent<VFXLineGuide>();
    _line0 = &_scene.CreateObject("Line0", &object.transform()).AddComponent<LineRenderer>();
    _line1 = &_scene.CreateObject("Line1", &object.transform()).AddComponent<LineRenderer>();
    _guide->Line0 = _line0;
    _guide->Line1 = _line1;
    object.SetActive(true);
    _guide->HideGuideLines();
  }

  // A wall whose inner face is at `x`, reaching from y −20 to 20.
  void Wall(float x) {
    GameObject& wall = _scene.CreateObject("Wall");
    wall.transform().SetPosition({x + (x > 0.f ? 0.5f : -0.5f), 0.f, 0.f});
    wall.AddComponent<BoxCollider2D>().SetSize({1.f, 40.f});
  }

  VFXLineGuide* _guide = nullptr;
  LineRenderer* _line0 = nullptr;
  LineRenderer* _line1 = nullptr;
};

TEST_F(VFXLineGuideTest, EndsOnTheWallAndMirrorsOffIt) {
  Wall(3.f);
  Wall(-3.f);
  _guide->DrawGuideLines({0.f, -4.f}, {0.6f, 0.8f});
  Frames(1);
  ASSERT_TRUE(_line0->enabled());
  ASSERT_TRUE(_line1->enabled());
  ExpectNear(_line0->GetPosition(0), {0.f, -4.f});
  // 3 units across at 0.6 per unit of travel: 5 units along, 4 up.
  ExpectNear(_line0->GetPosition(1), {3.f, 0.f});
  ExpectNear(_line1->GetPosition(0), {3.f, 0.f});
  // Mirrored horizontally: (−0.6, 0.8) across the 6 units to the other wall.
  ExpectNear(_line1->GetPosition(1), {-3.f, 8.f});
}

TEST_F(VFXLineGuideTest, StraightAtAWallComesStraightBack) {
  Wall(3.f);
  _guide->DrawGuideLines({0.f, 0.f}, {1.f, 0.f});
  Frames(1);
  ExpectNear(_line0->GetPosition(1), {3.f, 0.f});
  ExpectNear(_line1->GetPosition(0), {3.f, 0.f});
  // Nothing behind the start: MaxDistance back from the wall.
  ExpectNear(_line1->GetPosition(1), {3.f - 40.f, 0.f});
}

TEST_F(VFXLineGuideTest, IsMaxDistanceLongWhereNothingIsHit) {
  Wall(3.f);
  _guide->MaxDistance = 12.f;
  _guide->DrawGuideLines({1.f, -2.f}, {0.f, 1.f});
  Frames(1);
  EXPECT_TRUE(_line0->enabled());
  ExpectNear(_line0->GetPosition(0), {1.f, -2.f});
  ExpectNear(_line0->GetPosition(1), {1.f, 10.f});
  EXPECT_FALSE(_line1->enabled());
  // Turned towards the wall, the second line comes back.
  _guide->DrawGuideLines({1.f, -2.f}, {1.f, 0.f});
  Frames(1);
  EXPECT_TRUE(_line1->enabled());
  ExpectNear(_line0->GetPosition(1), {3.f, -2.f});
}

TEST_F(VFXLineGuideTest, ShowingAndHidingOnlyChangeWhatTheyMust) {
  EXPECT_FALSE(_line0->gameObject().activeSelf());
  _guide->HideGuideLines();
  EXPECT_FALSE(_line0->gameObject().activeSelf());
  EXPECT_FALSE(_line1->gameObject().activeSelf());

  _guide->DrawGuideLines({0.f, 0.f}, {0.f, 1.f});
  EXPECT_TRUE(_line0->gameObject().activeSelf());
  EXPECT_TRUE(_line1->gameObject().activeSelf());
  _guide->DrawGuideLines({2.f, 1.f}, {1.f, 0.f});
  EXPECT_TRUE(_line0->gameObject().activeSelf());
  EXPECT_EQ(_guide->CurrentPosition, (Vec2{2.f, 1.f}));
  EXPECT_EQ(_guide->CurrentDirection, (Vec2{1.f, 0.f}));

  // Hidden, the guide traces nothing: the lines keep the points they had.
  Frames(1);
  const Vec3 drawnEnd = _line0->GetPosition(1);
  _guide->HideGuideLines();
  _guide->DrawGuideLines({0.f, 0.f}, {0.f, 1.f});
  _guide->HideGuideLines();
  Frames(3);
  EXPECT_FALSE(_line0->gameObject().activeSelf());
  EXPECT_EQ(_line0->GetPosition(1), drawnEnd);
}

TEST_F(VFXLineGuideTest, AimingAllocatesNothingOnceShown) {
  if (!AllocationCount::kCounting) GTEST_SKIP() << "the sanitizer's allocator is not counted";
  Wall(3.f);
  Wall(-3.f);
  _guide->DrawGuideLines({0.f, -4.f}, {0.f, 1.f});
  Frames(2);
  const int64_t before = AllocationCount::Now();
  for (int i = 0; i < 60; ++i) {
    const float x = -0.9f + 0.03f * static_cast<float>(i);
    _guide->DrawGuideLines({0.f, -4.f}, Vec2{x, 0.5f}.Normalized());
    Frames(1);
  }
  EXPECT_EQ(AllocationCount::Now() - before, 0);
  EXPECT_TRUE(_line1->enabled());
}

}  // namespace
}  // namespace vellomar
