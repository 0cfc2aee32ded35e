/*
 * Places children in a GridLayoutGroup and compares their world corners with cells worked out by
 * hand. The table-driven test builds a grid with six children, one of them inactive, applies the
 * settings of a case, runs one frame and measures the result from the grid's own corners, so the
 * canvas scale drops out. The second test switches the component off and on again to show when it
 * takes hold of its children.
 */
#include "platform/ui/grid_layout_group.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui_test_scene.h"

namespace vellomar {
namespace {

using Corner = GridLayoutGroup::Corner;
using Axis = GridLayoutGroup::Axis;
using Constraint = GridLayoutGroup::Constraint;

// Cells of 100 x 50 with spacing 10 x 20 in a 400 x 300 grid padded 5 on the left and 7 on top:
// a cell's top-left corner lies (5 + column * 110, 7 + row * 70) from the grid's top-left corner.
struct GridCase {
  const char* name;
  Constraint constraint;
  int constraintCount;
  Corner corner;
  Axis axis;
  TextAnchor alignment;
  std::vector<Vec2> expectedTopLeft;  // per active child, canvas units right and down from the grid's corner
};

// A column step is the cell width 100 plus the spacing 10, a row step is 50 plus 20. Cell(2, 1) is
// (225, 77).
Vec2 Cell(float column, float row) { return {5.f + column * 110.f, 7.f + row * 70.f}; }

// Three columns take 320 of the 395 free units and a fourth would need 430, so the flexible grid
// stops at three. From the lower right, filling runs leftwards and then upwards and leaves the gap
// at the upper left. The centred block starts at 5 + (395 - 320) / 2 = 42.5 and 7 + (293 - 120) /
// 2 = 93.5.
const GridCase kGrids[] = {
    {"three_columns_rows_first",
     Constraint::FixedColumnCount,
     3,
     Corner::UpperLeft,
     Axis::Horizontal,
     TextAnchor::UpperLeft,
     {Cell(0, 0), Cell(1, 0), Cell(2, 0), Cell(0, 1), Cell(1, 1)}},
    {"two_rows_columns_first",
     Constraint::FixedRowCount,
     2,
     Corner::UpperLeft,
     Axis::Vertical,
     TextAnchor::UpperLeft,
     {Cell(0, 0), Cell(0, 1), Cell(1, 0), Cell(1, 1), Cell(2, 0)}},
    {"from_the_lower_right",
     Constraint::FixedColumnCount,
     3,
     Corner::LowerRight,
     Axis::Horizontal,
     TextAnchor::UpperLeft,
     {Cell(2, 1), Cell(1, 1), Cell(0, 1), Cell(2, 0), Cell(1, 0)}},
    {"flexible_fits_three_columns",
     Constraint::Flexible,
     1,
     Corner::UpperLeft,
     Axis::Horizontal,
     TextAnchor::UpperLeft,
     {Cell(0, 0), Cell(1, 0), Cell(2, 0), Cell(0, 1), Cell(1, 1)}},
    // The 320 x 120 block of cells is centred in the 395 x 293 padded area.
    {"centred_block",
     Constraint::FixedColumnCount,
     3,
     Corner::UpperLeft,
     Axis::Horizontal,
     TextAnchor::MiddleCenter,
     {{42.5f, 93.5f}, {152.5f, 93.5f}, {262.5f, 93.5f}, {42.5f, 163.5f}, {152.5f, 163.5f}}},
};

class GridLayoutGroupTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridLayoutGroupTest, ActiveChildrenTakeTheirCells) {
  const GridCase& c = GetParam();
  UiTestScene ui;
  // The grid lies off the canvas centre, so offsets taken from the wrong origin would show.
  GameObject& gridObject = ui.Element("Grid", {-50.f, 120.f}, {400.f, 300.f});
  std::vector<RectTransform*> children;
  for (int i = 0; i < 6; ++i) {
    GameObject& child =
        ui.Element("Cell" + std::to_string(i), {0.f, 0.f}, {10.f, 10.f}, &gridObject.transform());
    if (i == 2) {
      child.SetActive(false);  // an inactive child takes no cell
    } else {
      children.push_back(static_cast<RectTransform*>(&child.transform()));
    }
  }
  auto& grid = gridObject.AddComponent<GridLayoutGroup>();
  grid.SetCellSize({100.f, 50.f});
  grid.SetSpacing({10.f, 20.f});
  // The first value pads the left side and the third the top.
  grid.SetPadding({5.f, 0.f, 7.f, 0.f});
  grid.SetConstraint(c.constraint);
  grid.SetConstraintCount(c.constraintCount);
  grid.SetStartCorner(c.corner);
  grid.SetStartAxis(c.axis);
  grid.SetChildAlignment(c.alignment);
  ui.RunFrames(1);

  const auto gridCorners = static_cast<RectTransform&>(gridObject.transform()).GetWorldCorners();
  const Vec2 origin = gridCorners[1].xy();
  const float unit = (gridCorners[3].x - gridCorners[0].x) / 400.f;
  ASSERT_EQ(children.size(), c.expectedTopLeft.size());
  for (size_t i = 0; i < children.size(); ++i) {
    const auto corners = children[i]->GetWorldCorners();
    EXPECT_NEAR(corners[1].x, origin.x + c.expectedTopLeft[i].x * unit, 1e-4f) << "child " << i;
    // Expected y counts downwards while world y grows upwards, hence the minus.
    EXPECT_NEAR(corners[1].y, origin.y - c.expectedTopLeft[i].y * unit, 1e-4f) << "child " << i;
    // The children were made 10 x 10, so the grid has to set their size too.
    EXPECT_NEAR(corners[3].x - corners[0].x, 100.f * unit, 1e-4f) << "child " << i;
    EXPECT_NEAR(corners[1].y - corners[0].y, 50.f * unit, 1e-4f) << "child " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Grids, GridLayoutGroupTest, ::testing::ValuesIn(kGrids),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GridLayoutGroupSwitchTest, SwitchedOffGridLeavesItsChildrenWhereTheyArePlaced) {
  UiTestScene ui;
  GameObject& gridObject = ui.Element("Grid", {0.f, 0.f}, {400.f, 300.f});
  GameObject& child = ui.Element("Block", {0.f, 0.f}, {10.f, 10.f}, &gridObject.transform());
  auto& grid = gridObject.AddComponent<GridLayoutGroup>();
  grid.SetEnabled(false);
  auto& rect = static_cast<RectTransform&>(child.transform());
  // These values are set after the switch-off, and the two frames below must leave them as they
  // are.
  rect.SetAnchors({0.f, 1.f}, {0.f, 1.f});
  rect.SetAnchoredPosition({33.f, -44.f});
  rect.SetSizeDelta({10.f, 10.f});
  ui.RunFrames(2);
  EXPECT_EQ(rect.anchoredPosition(), (Vec2{33.f, -44.f}));
  EXPECT_EQ(rect.sizeDelta(), (Vec2{10.f, 10.f}));
  grid.SetEnabled(true);  // and an enabled one takes them over at once
  EXPECT_EQ(rect.sizeDelta(), grid.cellSize());
}

}  // namespace
}  // namespace vellomar
