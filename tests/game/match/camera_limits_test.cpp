// The play area's edges as the game camera sees the screen's safe area.
#include "game/match/camera_limits.h"

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"
#include "platform/ui/screen.h"

namespace vellomar {
namespace {

class CameraLimitsTest : public testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Screen::Reset();
    // 10 world units of height at (0, 0, -10), as the game's camera.
    GameObject& object = _scene.CreateObject("Main Camera");
    object.transform().SetPosition({0.f, 0.f, -10.f});
    _camera = &object.AddComponent<Camera>();
    _camera->orthographicSize = 5.f;
    object.AddComponent<CameraLimits>();
  }
  void TearDown() override {
    Screen::Reset();
    Time::Reset();
  }

  static void ExpectAnchors(float left, float right, float bottom, float upper) {
    EXPECT_NEAR(CameraLimits::WorldLeftAnchor(), left, 1e-4f);
    EXPECT_NEAR(CameraLimits::WorldRightAnchor(), right, 1e-4f);
    EXPECT_NEAR(CameraLimits::WorldBottomAnchor(), bottom, 1e-4f);
    EXPECT_NEAR(CameraLimits::WorldUpperAnchor(), upper, 1e-4f);
  }

  Scene _scene;
  FrameLoop _loop{_scene};
  Camera* _camera = nullptr;
};

TEST_F(CameraLimitsTest, AnchorsAreTheSafeAreasEdgesInTheWorld) {
  struct Case {
    int width, height;
    SafeAreaInsets insets;
    float left, right, bottom, upper;
  };
  // 1080 x 1920: 10 units high, 5.625 wide. A notch of 192 px at the top and 96 px at the bottom
  // takes 1 and 0.5 units; on 1080 x 2160 (5 units wide) 108 px on a side take 0.5.
  const Case cases[] = {
      {1080, 1920, {}, -2.8125f, 2.8125f, -5.f, 5.f},
      {1536, 2048, {}, -3.75f, 3.75f, -5.f, 5.f},
      {1080, 1920, {.top = 192, .bottom = 96}, -2.8125f, 2.8125f, -4.5f, 4.f},
      {1080, 2160, {.left = 108}, -2.f, 2.5f, -5.f, 5.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    Screen::SetSafeAreaInsets(c.insets);
    Screen::SetSize(c.width, c.height);
    _loop.RunFrames(1);
    ExpectAnchors(c.left, c.right, c.bottom, c.upper);
  }
}

TEST_F(CameraLimitsTest, RecomputedWhenTheScreenChangesSizeAndOnlyThen) {
  Screen::SetSize(1080, 2160);
  _loop.RunFrames(1);
  ExpectAnchors(-2.5f, 2.5f, -5.f, 5.f);

  // The camera moving does not count: the anchors stay until the screen changes.
  _camera->transform().SetPosition({1.f, 2.f, -10.f});
  _loop.RunFrames(3);
  ExpectAnchors(-2.5f, 2.5f, -5.f, 5.f);

  // Rotated: the width is now the long side; measured again, through the moved camera.
  Screen::SetSize(2160, 1080);
  _loop.RunFrames(1);
  ExpectAnchors(1.f - 10.f, 1.f + 10.f, 2.f - 5.f, 2.f + 5.f);
}

}  // namespace
}  // namespace vellomar
