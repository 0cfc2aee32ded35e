/*
 * Checks where rect transforms put their corners in the world, on several screen sizes and after
 * camera moves, reparenting and cloning. Expected places come from the camera arithmetic in
 * WorldOfPixel, from measured corners of other elements, or from numbers worked out by hand.
 * Corners come in the order bottom-left, top-left, top-right, bottom-right. Changes to anchors,
 * size, parent or screen are read back without running a frame, while the camera test needs one.
 */
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "ui_test_scene.h"

namespace vellomar {
namespace {

constexpr float kViewHeight = 20.f;  // world units the test camera sees vertically

struct Resolution {
  int width;
  int height;
};
constexpr Resolution kResolutions[] = {{1080, 1920}, {1536, 2048}, {1080, 2400}};

// World point of a screen pixel for the test camera, worked out from the camera alone.
Vec2 WorldOfPixel(Vec2 pixel, const Resolution& r) {
  // The camera is centred on the world origin and pixels count from the bottom left, so at 1080 x
  // 1920 pixel (0, 0) is (-5.625, -10). Both axes use the same factor because pixels are square.
  const float unitsPerPixel = kViewHeight / static_cast<float>(r.height);
  return {(pixel.x - r.width * 0.5f) * unitsPerPixel, (pixel.y - r.height * 0.5f) * unitsPerPixel};
}

void ExpectCornersAt(const std::array<Vec3, 4>& corners, Vec2 bottomLeft, Vec2 topRight, const char* what) {
  // At a height of 1920 pixels one pixel is about 0.0104 world units, so the tolerance is near a
  // tenth of a pixel.
  constexpr float kTolerance = 1e-3f;
  EXPECT_NEAR(corners[0].x, bottomLeft.x, kTolerance) << what;
  EXPECT_NEAR(corners[0].y, bottomLeft.y, kTolerance) << what;
  EXPECT_NEAR(corners[1].x, bottomLeft.x, kTolerance) << what;
  EXPECT_NEAR(corners[1].y, topRight.y, kTolerance) << what;
  EXPECT_NEAR(corners[2].x, topRight.x, kTolerance) << what;
  EXPECT_NEAR(corners[2].y, topRight.y, kTolerance) << what;
  EXPECT_NEAR(corners[3].x, topRight.x, kTolerance) << what;
  EXPECT_NEAR(corners[3].y, bottomLeft.y, kTolerance) << what;
}

// The cast is unchecked, so the object must have been made with a RectTransform as its transform.
RectTransform& RectOf(GameObject& object) { return static_cast<RectTransform&>(object.transform()); }

class RectTransformScreensTest : public ::testing::TestWithParam<Resolution> {};

TEST_P(RectTransformScreensTest, CanvasCoversTheCameraViewInItsPlane) {
  const Resolution r = GetParam();
  UiTestScene ui(r.width, r.height);
  const auto corners = ui.canvasRect().GetWorldCorners();
  // Multiplying by 1.f makes the int a float first; inside braces an int variable would be refused
  // as a narrowing conversion.
  ExpectCornersAt(corners, WorldOfPixel({0.f, 0.f}, r), WorldOfPixel({1.f * r.width, 1.f * r.height}, r),
                  "canvas");
  for (const Vec3& corner : corners) EXPECT_NEAR(corner.z, 0.f, 1e-4f);
}

TEST_P(RectTransformScreensTest, SafeAreaPanelLiesOverTheSafeArea) {
  const Resolution r = GetParam();
  UiTestScene ui(r.width, r.height);
  Screen::SetSafeAreaInsets({0.05f, 100.f, 0.f, 0.f});  // a notch of 5% on top, 100 pixels below
  const Rect safe = Screen::safeArea();
  // At 1080 x 1920 the safe area runs from y = 100 to 1920 - 96 = 1824. A wrong area stops the
  // test here, since the expectations below are built on it.
  ASSERT_FLOAT_EQ(safe.y, 100.f);
  ASSERT_FLOAT_EQ(safe.yMax(), r.height - 0.05f * r.height);

  // What a safe-area component does: anchors at the normalised safe area, no extra size.
  GameObject& panel = ui.Element("Safe", {0.f, 0.f}, {0.f, 0.f});
  // The panel's size delta is zero, so it fills exactly the span between its anchors. Dividing by
  // the screen size works because the canvas covers the whole screen.
  RectOf(panel).SetAnchors({safe.x / r.width, safe.y / r.height},
                           {safe.xMax() / r.width, safe.yMax() / r.height});
  ExpectCornersAt(RectOf(panel).GetWorldCorners(), WorldOfPixel(safe.min(), r), WorldOfPixel(safe.max(), r),
                  "safe panel");

  // A child filling the bottom tenth of the safe panel follows it.
  GameObject& strip = ui.Element("Strip", {0.f, 0.f}, {0.f, 0.f}, &panel.transform());
  RectOf(strip).SetAnchors({0.f, 0.f}, {1.f, 0.1f});
  ExpectCornersAt(RectOf(strip).GetWorldCorners(), WorldOfPixel(safe.min(), r),
                  WorldOfPixel({safe.xMax(), safe.y + safe.height * 0.1f}, r), "strip");
}

TEST_P(RectTransformScreensTest, MatchedSideSpansTheScreenAtItsReferenceLength) {
  const Resolution r = GetParam();
  UiTestScene ui(r.width, r.height);
  GameObject& bar = ui.Element("Bar", {0.f, 0.f}, {1080.f, 1920.f});

  // With match 0 only the width is sure to fit: at 1080 x 2400 the scale is 1, so the bar's 1920
  // units reach just 1920 of the 2400 pixels. That is why x is compared here, and y after the
  // switch to 1.
  ui.canvas->SetMatchWidthOrHeight(0.f);
  auto corners = RectOf(bar).GetWorldCorners();
  EXPECT_NEAR(corners[0].x, WorldOfPixel({0.f, 0.f}, r).x, 1e-3f);
  EXPECT_NEAR(corners[3].x, WorldOfPixel({1.f * r.width, 0.f}, r).x, 1e-3f);

  ui.canvas->SetMatchWidthOrHeight(1.f);
  corners = RectOf(bar).GetWorldCorners();
  EXPECT_NEAR(corners[0].y, WorldOfPixel({0.f, 0.f}, r).y, 1e-3f);
  EXPECT_NEAR(corners[1].y, WorldOfPixel({0.f, 1.f * r.height}, r).y, 1e-3f);
}

TEST_P(RectTransformScreensTest, CellAnchoredAtTheTopLeftSitsInItsGridPlace) {
  const Resolution r = GetParam();
  UiTestScene ui(r.width, r.height);
  GameObject& panel = ui.Element("Panel", {0.f, -100.f}, {1000.f, 1000.f});
  const float cell = 1000.f / 44.f;
  const int column = 7;
  const int row = 3;
  GameObject& block = ui.Element("Block", {0.f, 0.f}, {0.f, 0.f}, &panel.transform());
  RectOf(block).SetAnchors({0.f, 1.f}, {0.f, 1.f});
  RectOf(block).SetSizeDelta({cell, cell});
  // The pivot is in the centre, hence the half cells, and y is negative because rows go down from
  // the top anchor. Column 7 and row 3 give about (170.5, -79.5).
  RectOf(block).SetAnchoredPosition({(column + 0.5f) * cell, -(row + 0.5f) * cell});

  // Expected from the panel's own corners: columns go right from its left edge, rows down from its top.
  const auto panelCorners = RectOf(panel).GetWorldCorners();
  const float worldCell = (panelCorners[3].x - panelCorners[0].x) / 44.f;
  const Vec2 topLeft = panelCorners[1].xy();
  // The lower edge of a row is the upper edge of the next, so the bottom uses row + 1.
  ExpectCornersAt(RectOf(block).GetWorldCorners(),
                  {topLeft.x + column * worldCell, topLeft.y - (row + 1) * worldCell},
                  {topLeft.x + (column + 1) * worldCell, topLeft.y - row * worldCell}, "block");
}

TEST_P(RectTransformScreensTest, StretchedElementFollowsAScreenChange) {
  const Resolution r = GetParam();
  UiTestScene ui;  // starts at the reference size
  GameObject& strip = ui.Element("BottomStrip", {0.f, 0.f}, {0.f, 0.f});
  RectOf(strip).SetAnchors({0.f, 0.f}, {1.f, 0.25f});
  // The strip already has its layout for the first size, and no frame runs before its corners are
  // read again.
  Screen::SetSize(r.width, r.height);
  ExpectCornersAt(RectOf(strip).GetWorldCorners(), WorldOfPixel({0.f, 0.f}, r),
                  WorldOfPixel({1.f * r.width, 0.25f * r.height}, r), "strip after resize");
}

INSTANTIATE_TEST_SUITE_P(Screens, RectTransformScreensTest, ::testing::ValuesIn(kResolutions),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(RectTransformTest, CanvasFollowsItsCameraAfterTheFrame) {
  UiTestScene ui;
  GameObject& element = ui.Element("Centre", {0.f, 0.f}, {100.f, 100.f});
  ui.camera->transform().SetPosition({3.f, 5.f, -10.f});
  ui.camera->orthographicSize = 5.f;  // zoomed in: the screen sees half as much world
  // The canvas takes up the camera's new place and zoom during the frame, so the corners are read
  // after it.
  ui.RunFrames(1);
  const auto corners = RectOf(element).GetWorldCorners();
  // The view is now 2 * 5 = 10 units high for 1920 canvas units, so the half side of 50 is about
  // 0.26 world units.
  const float half = 50.f * (10.f / 1920.f);
  ExpectCornersAt(corners, {3.f - half, 5.f - half}, {3.f + half, 5.f + half}, "after the camera moved");
  EXPECT_NEAR(corners[0].z, 0.f, 1e-4f);
}

TEST(RectTransformTest, TurnedElementTurnsItsCorners) {
  UiTestScene ui;
  GameObject& element = ui.Element("Turned", {0.f, 0.f}, {200.f, 100.f});
  // Corners keep their index when the element turns, so corner 2, at (100, 50) before, is expected
  // at (-50, 100).
  RectOf(element).SetLocalRotation(90.f);
  const auto corners = RectOf(element).GetWorldCorners();
  const float unit = kViewHeight / 1920.f;  // world units per canvas unit at the reference size
  // Bottom-left (-100, -50) turned a quarter counter-clockwise is (50, -100).
  EXPECT_NEAR(corners[0].x, 50.f * unit, 1e-4f);
  EXPECT_NEAR(corners[0].y, -100.f * unit, 1e-4f);
  EXPECT_NEAR(corners[2].x, -50.f * unit, 1e-4f);
  EXPECT_NEAR(corners[2].y, 100.f * unit, 1e-4f);
}

TEST(RectTransformTest, MovingByPositionKeepsThePlaceThroughLaterLayouts) {
  UiTestScene ui;
  GameObject& element = ui.Element("Moved", {0.f, 0.f}, {100.f, 100.f});
  const Vec3 target = ui.canvasRect().TransformPoint({300.f, -200.f, 0.f});
  // The move has to be turned back into an anchored offset, or the next layout would put the
  // element back at the canvas centre.
  RectOf(element).SetPosition(target);
  EXPECT_NEAR(RectOf(element).anchoredPosition().x, 300.f, 1e-2f);
  EXPECT_NEAR(RectOf(element).anchoredPosition().y, -200.f, 1e-2f);
  RectOf(element).SetSizeDelta({50.f, 50.f});  // a layout pass must not throw the move away
  EXPECT_NEAR(RectOf(element).position().x, target.x, 1e-4f);
  EXPECT_NEAR(RectOf(element).position().y, target.y, 1e-4f);
}

TEST(RectTransformTest, ReparentingKeepsTheWorldRectangleWhenAsked) {
  UiTestScene ui;
  GameObject& left = ui.Element("Left", {-300.f, 0.f}, {400.f, 400.f});
  GameObject& right = ui.Element("Right", {300.f, 200.f}, {200.f, 600.f});
  GameObject& child = ui.Element("Child", {50.f, 20.f}, {80.f, 40.f}, &left.transform());
  RectOf(child).SetAnchors({0.f, 0.f}, {0.f, 0.f});
  // Taken after the anchors change, because that moves the child to its parent's corner.
  const auto before = RectOf(child).GetWorldCorners();
  child.transform().SetParent(&right.transform(), true);
  ExpectCornersAt(RectOf(child).GetWorldCorners(), before[0].xy(), before[2].xy(), "kept in the world");
  // Its anchored position now measures from the new parent, so a new layout keeps the place too.
  RectOf(child).SetSizeDelta({90.f, 40.f});
  // Back to the first size, so that the corners taken before can be compared again.
  RectOf(child).SetSizeDelta({80.f, 40.f});
  ExpectCornersAt(RectOf(child).GetWorldCorners(), before[0].xy(), before[2].xy(), "after a layout");
}

TEST(RectTransformTest, NewChildIsLaidOutInItsParentAtOnce) {
  UiTestScene ui;
  GameObject& parent = ui.Element("Corner", {0.f, 0.f}, {400.f, 200.f});
  // With a centred pivot the expected local position would be (0, 0, 0), which a child that was
  // not laid out could show as well.
  RectOf(parent).SetPivot({0.f, 0.f});  // the parent's origin is its bottom-left corner
  GameObject& child = ui.scene.CreateObjectWith<RectTransform>("Default", &parent.transform());
  // Centred anchors and no offset: the child's pivot sits at the parent's centre.
  EXPECT_EQ(child.transform().localPosition(), (Vec3{200.f, 100.f, 0.f}));
}

TEST(RectTransformTest, ReparentingWithoutKeepingTheWorldKeepsTheAnchoring) {
  UiTestScene ui;
  GameObject& small = ui.Element("Small", {-300.f, 0.f}, {100.f, 100.f});
  GameObject& large = ui.Element("Large", {300.f, 0.f}, {400.f, 600.f});
  GameObject& badge = ui.Element("Badge", {0.f, 0.f}, {20.f, 20.f}, &small.transform());
  RectOf(badge).SetAnchors({1.f, 1.f}, {1.f, 1.f});  // hangs on the top-right corner
  // The badge is 20 x 20 with a centred pivot, so this offset puts its own top-right corner on the
  // parent's.
  RectOf(badge).SetAnchoredPosition({-10.f, -10.f});

  badge.transform().SetParent(&large.transform(), false);
  EXPECT_EQ(RectOf(badge).anchoredPosition(), (Vec2{-10.f, -10.f}));
  const auto largeCorners = RectOf(large).GetWorldCorners();
  const auto badgeCorners = RectOf(badge).GetWorldCorners();
  EXPECT_NEAR(badgeCorners[2].x, largeCorners[2].x, 1e-4f);  // its top-right is the new parent's
  EXPECT_NEAR(badgeCorners[2].y, largeCorners[2].y, 1e-4f);

  // The badge now hangs in Large. A clone that does not keep its world place moves to Small's
  // corner, while the one made with true further down stays at Large's.
  GameObject& copy = ui.scene.Instantiate(badge, &small.transform(), false);
  const auto smallCorners = RectOf(small).GetWorldCorners();
  EXPECT_NEAR(RectOf(copy).GetWorldCorners()[2].x, smallCorners[2].x, 1e-4f);
  EXPECT_NEAR(RectOf(copy).GetWorldCorners()[2].y, smallCorners[2].y, 1e-4f);

  GameObject& kept = ui.scene.Instantiate(badge, &small.transform(), true);
  EXPECT_NEAR(RectOf(kept).GetWorldCorners()[2].x, badgeCorners[2].x, 1e-4f);
  RectOf(kept).SetSizeDelta({21.f, 20.f});  // a later layout keeps the place it was cloned to
  RectOf(kept).SetSizeDelta({20.f, 20.f});
  EXPECT_NEAR(RectOf(kept).GetWorldCorners()[2].x, badgeCorners[2].x, 1e-4f);
  EXPECT_NEAR(RectOf(kept).GetWorldCorners()[2].y, badgeCorners[2].y, 1e-4f);
}

TEST(RectTransformTest, CloneLaysItselfOutInItsNewParent) {
  UiTestScene ui;
  GameObject& small = ui.Element("Small", {-300.f, 0.f}, {100.f, 100.f});
  GameObject& large = ui.Element("Large", {300.f, 0.f}, {400.f, 400.f});
  GameObject& original = ui.Element("Fill", {0.f, 0.f}, {-20.f, -20.f}, &small.transform());
  // Stretched anchors with a size delta of -20 leave a margin of 10 on each side: the element is
  // 80 wide in Small and 380 in Large.
  RectOf(original).SetAnchors({0.f, 0.f}, {1.f, 1.f});

  GameObject& copy = ui.scene.Instantiate(original, &large.transform(), false);
  // A clone with a plain transform would give null here, and the assert stops the test before the
  // pointer is used.
  auto* copyRect = dynamic_cast<RectTransform*>(&copy.transform());
  ASSERT_NE(copyRect, nullptr);
  EXPECT_EQ(copyRect->anchorMax().x, 1.f);
  EXPECT_FLOAT_EQ(copyRect->rect().width, 380.f);
  const auto largeCorners = RectOf(large).GetWorldCorners();
  const auto copyCorners = copyRect->GetWorldCorners();
  // Turns the margin of 10 canvas units into world units by the measured width of Large, which is
  // 400 units.
  const float margin = (largeCorners[3].x - largeCorners[0].x) * 10.f / 400.f;
  ExpectCornersAt(copyCorners, {largeCorners[0].x + margin, largeCorners[0].y + margin},
                  {largeCorners[2].x - margin, largeCorners[2].y - margin}, "clone");
}

}  // namespace
}  // namespace vellomar
