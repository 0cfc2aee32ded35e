/*
 * Lays out the demonstration canvas on several screen sizes and insets, and checks that its panels
 * keep inside the safe area. The screen is configured before the canvas is built, then two frames
 * run before the corners are read. Corners are converted to screen pixels, the unit the safe area
 * is compared in. Screen and time are global state, so each case resets them before and after.
 */
#include "game/scene/demo_canvas.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/core/service_provider.h"
#include "framework/scene/event_service.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace vellomar {
namespace {

struct NotchCase {
  const char* name;
  int width;
  int height;
  SafeAreaInsets insets;
};

// The demonstration canvas on a screen with a simulated notch, stepped headless.
class DemoCanvasTest : public ::testing::TestWithParam<NotchCase> {
 protected:
  // The size and insets must be set before the canvas is built, so that the frames run here
  // already lay it out for this case's screen.
  void SetUp() override {
    Time::Reset();
    Screen::Reset();
    Screen::SetSize(GetParam().width, GetParam().height);
    Screen::SetSafeAreaInsets(GetParam().insets);
    ServiceProvider::GetService<EventService>();
    BuildDemoCanvas(_scene);
    _loop.RunFrames(2);
  }
  // The scene's objects go first, while the services they may use still exist; only then are the
  // services and the global screen and time cleared.
  void TearDown() override {
    _scene.DestroyAll();
    ServiceProvider::Shutdown();
    Screen::Reset();
    Time::Reset();
  }

  // The element's bottom-left and top-right corners in screen pixels.
  std::pair<Vec2, Vec2> ScreenCorners(const char* path) {
    GameObject* object = _scene.Find(path, true);
    EXPECT_NE(object, nullptr) << path;
    Canvas* canvas = object->GetComponentInParent<Canvas>();
    // The corners run around the rectangle, so indexes 0 and 2 are the two ends of a diagonal.
    const auto corners = static_cast<RectTransform&>(object->transform()).GetWorldCorners();
    return {canvas->WorldToScreen(corners[0].xy()), canvas->WorldToScreen(corners[2].xy())};
  }

  Scene _scene;
  FrameLoop _loop{_scene};
};

TEST_P(DemoCanvasTest, PanelsStayInsideTheSafeArea) {
  const Rect safe = Screen::safeArea();
  // Half a pixel of slack absorbs rounding in the conversion to screen pixels.
  constexpr float kPixel = 0.5f;
  for (const char* panel : {"PanelA", "PanelB"}) {
    const auto [low, high] = ScreenCorners(panel);
    EXPECT_GE(low.x, safe.x - kPixel) << panel;
    EXPECT_GE(low.y, safe.y - kPixel) << panel;
    EXPECT_LE(high.x, safe.xMax() + kPixel) << panel;
    EXPECT_LE(high.y, safe.yMax() + kPixel) << panel;
  }
  // The panel keeps its distance from the safe bottom edge, so a notch below lifts it.
  const auto [low, high] = ScreenCorners("PanelA");
  const float scale = _scene.Find("Canvas", true)->GetComponent<Canvas>()->scaleFactor();
  // The gap is 90 canvas units, and the scale factor turns it into pixels: at a scale of 0.5 it
  // would be 45.
  EXPECT_NEAR(low.y - safe.y, (300.f - 210.f) * scale, 1.f);
}

INSTANTIATE_TEST_SUITE_P(
    Notches, DemoCanvasTest,
    ::testing::Values(NotchCase{"no_notch", 1080, 1920, {}},
                      NotchCase{"deep_bottom_inset", 1080, 1920, {0.1f, 0.3f, 0.f, 0.f}},
                      NotchCase{"tablet_with_side_insets", 1536, 2048, {60.f, 0.05f, 20.f, 20.f}},
                      NotchCase{"long_phone", 1080, 2400, {0.05f, 80.f, 0.f, 0.f}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vellomar
