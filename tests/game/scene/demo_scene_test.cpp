/*
 * Plays the demo with physics but no renderer, and checks that balls stay in the room, break
 * blocks, and that the blocks return. The tests see the world only through object names and their
 * active state, so they depend on the names Ball and Block. Time and the random seed are fixed
 * before the scene is built, so runs are comparable.
 */
#include "game/scene/demo_scene.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/generated_sprites.h"
#include "platform/render/sprite_atlas.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"
#include "platform/time/random.h"
#include "platform/time/time.h"

namespace vellomar {
namespace {

// The real demo in a scene with physics and no renderer, stepped headless.
class DemoSceneTest : public ::testing::Test {
 protected:
  DemoSceneTest() {
    Time::Reset();
    Random::Seed(3);
    AddGeneratedSprites(_atlas);
  }
  ~DemoSceneTest() override { _scene.DestroyAll(); }

  // Walks the hierarchy, where returning true keeps the walk going. With activeOnly, an object
  // under an inactive parent is left out too.
  int Count(const char* name, bool activeOnly) const {
    int count = 0;
    _scene.VisitHierarchy([&](GameObject& object) {
      if (object.name() == name && (!activeOnly || object.activeInHierarchy())) ++count;
      return true;
    });
    return count;
  }

  SpriteAtlas _atlas;
  Scene _scene;
  FrameLoop _loop{_scene};
};

TEST_F(DemoSceneTest, BallsBreakBlocksAndStayInsideTheWalls) {
  BuildDemoScene(_scene, _atlas, DemoSettings{});
  const int blocks = Count("Block", true);
  EXPECT_EQ(blocks, DemoSettings{}.blockColumns * DemoSettings{}.blockRows);
  EXPECT_EQ(Count("Ball", true), DemoSettings{}.balls);
  // Sixty frames count as one second, so this plays 600 frames and looks at the balls after each
  // 60.
  for (int second = 0; second < 10; ++second) {
    _loop.RunFrames(60);
    _scene.VisitHierarchy([&](GameObject& object) {
      if (object.name() != "Ball") return true;
      const Vec3 at = object.transform().position();
      EXPECT_LT(std::abs(at.x), DemoSettings::kHalfWidth) << "a ball left the room at second " << second;
      EXPECT_LT(std::abs(at.y), DemoSettings::kHalfHeight) << "a ball left the room at second " << second;
      return true;
    });
  }
  EXPECT_LT(Count("Block", true), blocks);
}

TEST_F(DemoSceneTest, BlocksComeBackAfterTheLastOneFalls) {
  DemoSettings one;
  one.balls = 6;
  one.blockColumns = 1;
  one.blockRows = 1;
  BuildDemoScene(_scene, _atlas, one);
  int frames = 0;
  // The limit of 1200 frames is 20 seconds at 60 frames a second; it ends the loop if no ball
  // hits.
  while (Count("Block", true) == 1 && frames < 1200) {
    _loop.RunFrames(1);
    ++frames;
  }
  ASSERT_EQ(Count("Block", true), 0) << "no ball reached the block in 20 seconds";
  // Back 1.5 seconds (90 frames) later; a ball may break it again soon after.
  int back = 0;
  // The limit of 200 ends the wait if the block never returns; the range check below then fails.
  while (Count("Block", true) == 0 && back < 200) {
    _loop.RunFrames(1);
    ++back;
  }
  // One frame of slack on each side covers where in a frame the break and the return are noticed.
  EXPECT_GE(back, 89);
  EXPECT_LE(back, 91);
}

}  // namespace
}  // namespace vellomar
