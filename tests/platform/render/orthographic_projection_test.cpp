/*
 * Checks the arithmetic that turns world units into screen pixels and back for an orthographic
 * camera. The projection is a plain set of values: camera position, half the visible height and
 * the pixel size are set first, and each conversion is worked out from them. One test sends points
 * through both conversions on four screen shapes, the other compares results worked by hand for a
 * camera away from the origin.
 */
#include "platform/render/orthographic_projection.h"

#include <gtest/gtest.h>

namespace vellomar {
namespace {

struct ScreenCase {
  int width;
  int height;
};

class ProjectionRoundTrip : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ProjectionRoundTrip, ScreenToWorldAndBackIsTheSamePoint) {
  const ScreenCase screen = GetParam();
  OrthographicProjection projection;
  projection.pixelWidth = screen.width;
  projection.pixelHeight = screen.height;
  projection.orthographicSize = 8.f;

  // The visible height is fixed; the width follows the screen's shape.
  EXPECT_FLOAT_EQ(projection.WorldHeight(), 16.f);
  EXPECT_FLOAT_EQ(projection.WorldWidth(),
                  16.f * static_cast<float>(screen.width) / static_cast<float>(screen.height));

  // The third number is the distance in front of the camera. Distance 10 has to give world z 0
  // here, so a projection whose position was never set looks from z = -10.
  const Vec3 centre = projection.ScreenToWorldPoint({screen.width * 0.5f, screen.height * 0.5f, 10.f});
  EXPECT_FLOAT_EQ(centre.x, 0.f);
  EXPECT_FLOAT_EQ(centre.y, 0.f);
  EXPECT_FLOAT_EQ(centre.z, 0.f);
  const Vec3 topRight = projection.ScreenToWorldPoint(
      {static_cast<float>(screen.width), static_cast<float>(screen.height), 10.f});
  EXPECT_FLOAT_EQ(topRight.y, 8.f);
  EXPECT_FLOAT_EQ(topRight.x, projection.WorldWidth() * 0.5f);
  const Vec3 bottomLeft = projection.ScreenToWorldPoint({0.f, 0.f, 10.f});
  EXPECT_FLOAT_EQ(bottomLeft.y, -8.f);

  // (-20, 2000) lies off all four screens, so points outside the picture must convert without
  // being clamped.
  for (const Vec3 screenPoint :
       {Vec3{0.f, 0.f, 10.f}, Vec3{17.f, 301.f, 10.f}, Vec3{static_cast<float>(screen.width), 3.f, 4.f},
        Vec3{-20.f, 2000.f, 10.f}}) {
    const Vec3 back = projection.WorldToScreenPoint(projection.ScreenToWorldPoint(screenPoint));
    EXPECT_NEAR(back.x, screenPoint.x, 1e-2f);
    EXPECT_NEAR(back.y, screenPoint.y, 1e-2f);
    EXPECT_NEAR(back.z, screenPoint.z, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ProjectionRoundTrip,
                         ::testing::Values(ScreenCase{540, 960}, ScreenCase{1080, 1920},
                                           ScreenCase{1920, 1080}, ScreenCase{1024, 768}));

TEST(OrthographicProjection, FollowsTheCameraAndFlipsToRendererPixels) {
  OrthographicProjection projection;
  projection.cameraPosition = {3.f, -2.f, -10.f};
  projection.orthographicSize = 5.f;
  projection.pixelWidth = 200;
  projection.pixelHeight = 100;  // 10 pixels per unit

  // The point is one unit right of the camera and one above it: x = 100 + 10, y = 50 + 10, and the
  // depth is 0 - (-10) = 10.
  const Vec3 screen = projection.WorldToScreenPoint({4.f, -1.f, 0.f});
  EXPECT_FLOAT_EQ(screen.x, 110.f);
  EXPECT_FLOAT_EQ(screen.y, 60.f);
  EXPECT_FLOAT_EQ(screen.z, 10.f);
  // Renderer pixels count from the top.
  const Vec2 pixel = projection.WorldToPixel({4.f, -1.f});
  EXPECT_FLOAT_EQ(pixel.x, 110.f);
  EXPECT_FLOAT_EQ(pixel.y, 40.f);
}

}  // namespace
}  // namespace vellomar
