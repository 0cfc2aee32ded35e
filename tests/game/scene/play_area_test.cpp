// The play area of the real scene on every screen shape the game supports, and with a notch: the
// walls on the safe area's edges, the paddle's row and the loss line below it, the block panel for
// the shape within the walls.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/scene/play_area_fitter.h"
#include "platform/render/camera.h"
#include "platform/scene/frame_loop.h"
#include "platform/ui/rect_transform.h"
#include "support/game_harness.h"

namespace vellomar {
namespace {

struct ScreenCase {
  const char* name;
  int width;
  int height;
  SafeAreaInsets insets;
  bool squarishPanel;  // the block panel's own rule: height at most 1.5 times the width
};

constexpr ScreenCase kScreens[] = {
    {"tablet_4x3", 1536, 2048, {}, true},
    {"phone_16x9", 1080, 1920, {}, false},
    {"phone_19_5x9", 1080, 2340, {}, false},
    {"phone_21x9", 1080, 2520, {}, false},
    // Between the screens' rule (1.45) and the panel's (1.5): long-phone screens, squarish panel.
    {"between_the_rules", 1080, 1590, {}, true},
    {"notch_and_rounded_corners", 1080, 2340, {120.f, 60.f, 30.f, 30.f}, false},
    {"notch_on_a_tablet", 1536, 2048, {0.05f, 0.03f, 0.f, 0.f}, true},
};

struct Extent {
  float left, right, bottom, top;
};

// A wall's box in the world: a unit box scaled by the fitter.
Extent WallExtent(const GameObject& wall) {
  const Vec3 at = wall.transform().position();
  const Vec3 size = wall.transform().lossyScale();
  return {at.x - 0.5f * size.x, at.x + 0.5f * size.x, at.y - 0.5f * size.y, at.y + 0.5f * size.y};
}

Extent RectExtent(const Transform& transform) {
  const auto corners = static_cast<const RectTransform&>(transform).GetWorldCorners();
  return {corners[0].x, corners[2].x, corners[0].y, corners[2].y};
}

class PlayAreaTest : public testing::TestWithParam<ScreenCase> {};

TEST_P(PlayAreaTest, WallsStandOnTheSafeAreaAndTheBlocksFitBetweenThem) {
  ASSERT_TRUE(GameHarness::ContentReady());
  const ScreenCase& screen = GetParam();
  GameHarness::Settings settings;
  settings.width = screen.width;
  settings.height = screen.height;
  settings.safeArea = screen.insets;
  GameHarness game(settings);
  game.Frames(2);

  // The safe area as the camera sees it.
  const Rect safe = Screen::safeArea();
  const Camera& camera = *game.play.camera;
  const Vec3 low = camera.ScreenToWorldPoint({safe.x, safe.y, 0.f});
  const Vec3 high = camera.ScreenToWorldPoint({safe.xMax(), safe.yMax(), 0.f});
  const Vec3 screenLow = camera.ScreenToWorldPoint({0.f, 0.f, 0.f});
  const Vec3 screenHigh =
      camera.ScreenToWorldPoint({static_cast<float>(screen.width), static_cast<float>(screen.height), 0.f});
  constexpr float kTolerance = 1e-3f;
  ASSERT_NEAR(CameraLimits::WorldLeftAnchor(), low.x, kTolerance);
  ASSERT_NEAR(CameraLimits::WorldRightAnchor(), high.x, kTolerance);
  ASSERT_NEAR(CameraLimits::WorldUpperAnchor(), high.y, kTolerance);

  // Each wall's inner face on its edge, on screen (not cut off at a notch nor floating inside).
  const Extent left = WallExtent(*game.scene().Find("WallLeft"));
  const Extent right = WallExtent(*game.scene().Find("WallRight"));
  const Extent top = WallExtent(*game.scene().Find("WallTop"));
  EXPECT_NEAR(left.right, low.x, kTolerance);
  EXPECT_NEAR(right.left, high.x, kTolerance);
  EXPECT_NEAR(top.bottom, high.y, kTolerance);
  EXPECT_GE(left.right, screenLow.x - kTolerance);
  EXPECT_LE(right.left, screenHigh.x + kTolerance);
  EXPECT_LE(top.bottom, screenHigh.y + kTolerance);
  // The side walls close the corners with the top wall and reach below the loss line.
  const float lossLine = game.scene().Find("DeadZone")->transform().position().y;
  for (const Extent& side : {left, right}) {
    EXPECT_GE(side.top, top.top - kTolerance);
    EXPECT_LT(side.bottom, lossLine - 1.f);
  }
  EXPECT_LE(top.left, left.left + kTolerance);
  EXPECT_GE(top.right, right.right - kTolerance);

  // The paddle's row above the safe bottom edge, the loss line below it and the paddle.
  const float paddleY = game.play.paddle->transform().position().y;
  EXPECT_NEAR(paddleY, low.y + PlayTuning::kPaddleAboveBottom, kTolerance);
  EXPECT_LT(lossLine, low.y);
  EXPECT_GT(lossLine, screenLow.y - 1.f);
  EXPECT_EQ(game.play.paddle->transform().parent()->position().x, 0.f);

  // The paddle's box reaches each wall at the ends of its move, and no further.
  game.Tap();
  game.Drag(0.9f, 0.1f, 2);
  game.Drag(0.9f, 0.1f, 2);
  EXPECT_NEAR(game.play.paddle->transform().position().x - 0.5f * PlayTuning::kPaddleWidth, low.x,
              kTolerance);
  game.Drag(0.1f, 0.9f, 2);
  game.Drag(0.1f, 0.9f, 2);
  EXPECT_NEAR(game.play.paddle->transform().position().x + 0.5f * PlayTuning::kPaddleWidth, high.x,
              kTolerance);

  // The panel for the shape, its grid between the walls, below the top wall, well above the
  // paddle.
  const UIBlockAreaFitter* expected =
      screen.squarishPanel ? game.play.blocks->BlockAreaFitter4x3 : game.play.blocks->BlockAreaFitter16x9;
  ASSERT_EQ(game.panel(), expected);
  const Extent grid = RectExtent(game.panel()->transform());
  EXPECT_GE(grid.left, low.x);
  EXPECT_LE(grid.right, high.x);
  EXPECT_LE(grid.top, high.y);
  EXPECT_GT(grid.bottom, paddleY + 0.3f * (high.y - low.y));
  // Square cells: the grid is as wide as it is tall.
  EXPECT_NEAR(grid.right - grid.left, grid.top - grid.bottom, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayAreaTest, testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

// The fitter alone under a camera, the screen turned from portrait to landscape.
TEST(PlayAreaRefitTest, TheWallsFollowTheScreenWhenItTurns) {
  Time::Reset();
  Screen::Reset();
  {
    Scene scene;
    FrameLoop loop{scene};
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0.f, 0.f, -10.f});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = PlayTuning::kCameraHalfHeight;
    cameraObject.AddComponent<CameraLimits>().SetCamera(&camera);
    auto& fitter = scene.CreateObject("PlayArea").AddComponent<PlayAreaFitter>();
    fitter.WallRight = &scene.CreateObject("WallRight").transform();
    fitter.WallTop = &scene.CreateObject("WallTop").transform();
    for (const auto& [width, height] :
         {std::pair{1080, 1920}, std::pair{1920, 1080}, std::pair{1536, 2048}}) {
      Screen::SetSize(width, height);
      camera.SetPixelSize(width, height);
      loop.RunFrames(1);
      const float halfWidth =
          PlayTuning::kCameraHalfHeight * static_cast<float>(width) / static_cast<float>(height);
      EXPECT_NEAR(WallExtent(*scene.Find("WallRight")).left, halfWidth, 1e-3f) << width << "x" << height;
      EXPECT_NEAR(WallExtent(*scene.Find("WallTop")).bottom, PlayTuning::kCameraHalfHeight, 1e-3f);
      EXPECT_NEAR(WallExtent(*scene.Find("WallTop")).right - WallExtent(*scene.Find("WallTop")).left,
                  2.f * halfWidth + 2.f * fitter.WallThickness, 1e-3f);
    }
    scene.DestroyAll();
  }
  Screen::Reset();
}

}  // namespace
}  // namespace vellomar
