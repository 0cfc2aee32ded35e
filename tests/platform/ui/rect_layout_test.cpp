/*
 * Checks the layout arithmetic on plain values, without a scene: where anchors, pivot and size put
 * a rectangle, how a canvas scales to a screen, and how a text of safe-area insets becomes a
 * rectangle. Tables hold the layout and inset inputs with results worked out by hand, while the
 * scale tests mostly check properties that must hold on several screens.
 */
#include "platform/ui/rect_layout.h"

#include <gtest/gtest.h>

#include "platform/ui/canvas_scaler.h"
#include "platform/ui/safe_area.h"

namespace vellomar {
namespace {

constexpr Rect kParent{-540.f, -960.f, 1080.f, 1920.f};  // a reference canvas, pivot in the centre

struct LayoutCase {
  const char* name;
  RectAnchoring anchoring;
  Rect expectedLocalRect;
  Vec2 expectedPivotInParent;
};

// The anchoring values are the lower anchor, the upper anchor, the pivot, the size added to the
// anchored span, and the offset. For the right half the span is 0.5 * 1080 = 540 by 1920. With the
// pivot at the top right the local rectangle starts at (-540, -1920), and the pivot lies at (540,
// 960) + (-5, 0) = (535, 960).
const LayoutCase kLayouts[] = {
    {"centred fixed size",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200.f, 100.f}, {0.f, 0.f}},
     {-100.f, -50.f, 200.f, 100.f},
     {0.f, 0.f}},
    {"stretched to the parent",
     {{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f}},
     {-540.f, -960.f, 1080.f, 1920.f},
     {0.f, 0.f}},
    {"stretched with a margin of 20",
     {{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {-40.f, -40.f}, {0.f, 0.f}},
     {-520.f, -940.f, 1040.f, 1880.f},
     {0.f, 0.f}},
    // A block cell: anchored at the top-left corner, centre placed down and right from it.
    {"top-left anchored cell",
     {{0.f, 1.f}, {0.f, 1.f}, {0.5f, 0.5f}, {24.f, 24.f}, {36.f, -60.f}},
     {-12.f, -12.f, 24.f, 24.f},
     {-540.f + 36.f, 960.f - 60.f}},
    {"bottom strip, pivot bottom-left",
     {{0.f, 0.f}, {1.f, 0.f}, {0.f, 0.f}, {0.f, 300.f}, {0.f, 10.f}},
     {0.f, 0.f, 1080.f, 300.f},
     {-540.f, -950.f}},
    {"right half, pivot top-right",
     {{0.5f, 0.f}, {1.f, 1.f}, {1.f, 1.f}, {0.f, 0.f}, {-5.f, 0.f}},
     {-540.f, -1920.f, 540.f, 1920.f},
     {535.f, 960.f}},
};

class RectLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayoutTest, LocalRectAndPivotFollowAnchorsPivotAndSize) {
  const LayoutCase& c = GetParam();
  const Rect local = LocalRect(c.anchoring, kParent.size());
  EXPECT_FLOAT_EQ(local.x, c.expectedLocalRect.x);
  EXPECT_FLOAT_EQ(local.y, c.expectedLocalRect.y);
  EXPECT_FLOAT_EQ(local.width, c.expectedLocalRect.width);
  EXPECT_FLOAT_EQ(local.height, c.expectedLocalRect.height);
  const Vec2 pivot = PivotPositionInParent(c.anchoring, kParent);
  EXPECT_FLOAT_EQ(pivot.x, c.expectedPivotInParent.x);
  EXPECT_FLOAT_EQ(pivot.y, c.expectedPivotInParent.y);
}

TEST_P(RectLayoutTest, AnchoredPositionForInvertsThePlacement) {
  const LayoutCase& c = GetParam();
  const Vec2 target{123.f, -77.f};
  RectAnchoring moved = c.anchoring;
  // For the bottom strip, whose anchor point is (-540, -960), the offset has to come out as (663,
  // 883).
  moved.anchoredPosition = AnchoredPositionFor(c.anchoring, kParent, target);
  const Vec2 pivot = PivotPositionInParent(moved, kParent);
  EXPECT_NEAR(pivot.x, target.x, 1e-3f);
  EXPECT_NEAR(pivot.y, target.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RectLayoutTest, ::testing::ValuesIn(kLayouts), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name) {
    // GoogleTest names take only letters, digits and underscores, so "top-left anchored cell"
    // becomes "top_left_anchored_cell". The cast is needed because isalnum is undefined for
    // negative char values.
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
});

struct ScreenCase {
  float width;
  float height;
};
constexpr ScreenCase kScreens[] = {{1080.f, 1920.f}, {1536.f, 2048.f}, {1080.f, 2400.f}, {1920.f, 1080.f}};
constexpr Vec2 kReference{1080.f, 1920.f};

TEST(CanvasScaleFactorTest, MatchingTheWidthKeepsTheReferenceWidth) {
  for (const ScreenCase& s : kScreens) {
    const float scale = CanvasScaleFactor({s.width, s.height}, kReference, 0.f);
    EXPECT_FLOAT_EQ(s.width / scale, kReference.x) << s.width << "x" << s.height;
  }
}

TEST(CanvasScaleFactorTest, MatchingTheHeightKeepsTheReferenceHeight) {
  for (const ScreenCase& s : kScreens) {
    const float scale = CanvasScaleFactor({s.width, s.height}, kReference, 1.f);
    EXPECT_FLOAT_EQ(s.height / scale, kReference.y) << s.width << "x" << s.height;
  }
}

TEST(CanvasScaleFactorTest, HalfwayMatchKeepsTheReferenceAreaAndLiesBetweenTheRatios) {
  for (const ScreenCase& s : kScreens) {
    const float scale = CanvasScaleFactor({s.width, s.height}, kReference, 0.5f);
    // Only the geometric mean of the two ratios keeps the area. For 1080 x 2400 the ratios are 1
    // and 1.25, so the scale is about 1.118; the plain average of 1.125 would miss the tolerance.
    const float canvasArea = (s.width / scale) * (s.height / scale);
    EXPECT_NEAR(canvasArea / (kReference.x * kReference.y), 1.f, 1e-5f) << s.width << "x" << s.height;
    const float low = std::min(s.width / kReference.x, s.height / kReference.y);
    const float high = std::max(s.width / kReference.x, s.height / kReference.y);
    EXPECT_GE(scale, low - 1e-6f);
    EXPECT_LE(scale, high + 1e-6f);
  }
}

TEST(CanvasScaleFactorTest, DegenerateSizesScaleByOne) {
  // A zero side would otherwise lead to a useless scale or a division by zero.
  EXPECT_EQ(CanvasScaleFactor({0.f, 1920.f}, kReference, 0.5f), 1.f);
  EXPECT_EQ(CanvasScaleFactor({1080.f, 1920.f}, {0.f, 0.f}, 0.5f), 1.f);
}

struct InsetCase {
  const char* text;
  int width;
  int height;
  Rect expected;
};

// The text gives top, bottom, left and right; two numbers leave the sides at 0, and y counts from
// the bottom. Fractions are shares of the window: 0.05 and 0.025 of 2400 are 120 and 60, together
// 180.
const InsetCase kInsets[] = {
    {"0,0", 1080, 1920, {0.f, 0.f, 1080.f, 1920.f}},
    {"132,102", 1080, 2400, {0.f, 102.f, 1080.f, 2400.f - 234.f}},
    {"0.05,0.025", 1080, 2400, {0.f, 60.f, 1080.f, 2400.f - 180.f}},
    {"10, 20, 30, 40", 1536, 2048, {30.f, 20.f, 1536.f - 70.f, 2048.f - 30.f}},
    // Insets larger than the window leave an empty area, never a negative one.
    {"3000,3000", 1080, 1920, {0.f, 1920.f, 1080.f, 0.f}},
};

TEST(SafeAreaInsetsTest, ParsedInsetsResolveToTheSafeRectangle) {
  for (const InsetCase& c : kInsets) {
    std::string error;
    const auto insets = ParseSafeAreaInsets(c.text, error);
    ASSERT_TRUE(insets.has_value()) << c.text << ": " << error;
    const Rect area = insets->Resolve(c.width, c.height);
    EXPECT_FLOAT_EQ(area.x, c.expected.x) << c.text;
    EXPECT_FLOAT_EQ(area.y, c.expected.y) << c.text;
    EXPECT_FLOAT_EQ(area.width, c.expected.width) << c.text;
    EXPECT_FLOAT_EQ(area.height, c.expected.height) << c.text;
  }
}

TEST(SafeAreaInsetsTest, BadTextIsRefusedWithAReason) {
  // The list covers wrong counts, a missing number, a minus sign, letters and trailing characters.
  for (const char* text : {"", "10", "10,", "a,b", "1,2,3", "-5,0", "1,2,3,4,5", "10,20x"}) {
    std::string error;
    EXPECT_FALSE(ParseSafeAreaInsets(text, error).has_value()) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

}  // namespace
}  // namespace vellomar
