#include "platform/physics/box_grid.h"

#include <gtest/gtest.h>

#include <vector>

namespace vellomar {
namespace {

// The match's 44 x 44 blocks, laid edge to edge wherever the grid lies.
std::vector<GridBox> Blocks(Vec2 offset) {
  std::vector<GridBox> boxes;
  for (int row = 0; row < 44; ++row) {
    for (int column = 0; column < 44; ++column) {
      const Vec2 centre{offset.x + (column + 0.5f) * 0.1f, offset.y + (row + 0.5f) * 0.1f};
      boxes.push_back(
          {{centre - Vec2{0.05f, 0.05f}, centre + Vec2{0.05f, 0.05f}}, static_cast<uint32_t>(boxes.size())});
    }
  }
  return boxes;
}

int CountNear(const BoxGrid& grid, const Aabb& area, uint32_t body) {
  int count = 0;
  grid.ForEachNear(area, [&](const GridBox& item) { count += item.body == body ? 1 : 0; });
  return count;
}

TEST(BoxGridTest, EachBlockLiesInExactlyTheCellsItOverlaps) {
  for (const Vec2 offset : {Vec2{-2.2f, 0.f}, Vec2{-2.2f, -0.5f}, Vec2{-2.2f, 3.4f}, Vec2{0.37f, -5.13f}}) {
    SCOPED_TRACE(testing::Message() << offset.x << ", " << offset.y);
    BoxGrid grid;
    const std::vector<GridBox> boxes = Blocks(offset);
    grid.Build(boxes);
    // An area over the whole grid meets every block once: one cell each.
    const Aabb everything{offset - Vec2{1.f, 1.f}, offset + Vec2{5.4f, 5.4f}};
    std::vector<int> seen(boxes.size(), 0);
    grid.ForEachNear(everything, [&](const GridBox& item) { ++seen[item.body]; });
    for (size_t i = 0; i < boxes.size(); ++i) ASSERT_EQ(seen[i], 1) << "block " << i;
  }
}

TEST(BoxGridTest, RemovedBoxLeavesItsCellsAndAddedOneIsFoundAtOnce) {
  BoxGrid grid;
  std::vector<GridBox> boxes = Blocks({0.f, 0.f});
  boxes.push_back({{{-3.f, -1.f}, {-2.f, 6.f}}, static_cast<uint32_t>(boxes.size())});  // a wall
  grid.Build(boxes);
  const uint32_t block = 45;
  const uint32_t wall = static_cast<uint32_t>(boxes.size() - 1);
  ASSERT_EQ(CountNear(grid, boxes[block].box, block), 1);
  grid.Remove(block);
  grid.Remove(wall);
  EXPECT_EQ(CountNear(grid, boxes[block].box, block), 0);
  EXPECT_EQ(CountNear(grid, boxes[wall].box, wall), 0);
  EXPECT_FALSE(grid.Contains(block));
  // Its neighbours stay where they were.
  EXPECT_EQ(CountNear(grid, boxes[block + 1].box, block + 1), 1);
  EXPECT_EQ(CountNear(grid, boxes[block - 1].box, block - 1), 1);

  GridBox moved = boxes[block];
  moved.box = {{10.f, 10.f}, {10.1f, 10.1f}};
  grid.Add(moved);
  EXPECT_EQ(CountNear(grid, moved.box, block), 1);
  EXPECT_EQ(CountNear(grid, boxes[block].box, block), 0);
  EXPECT_EQ(grid.AddedCount(), 1u);
  grid.Remove(block);
  EXPECT_EQ(CountNear(grid, moved.box, block), 0);
}

TEST(BoxGridTest, WallsAloneStayInTheShortListWithoutCells) {
  // The play area once the grid is gone: two side walls and a top one.
  const std::vector<GridBox> walls = {{{{-3.8f, -7.3f}, {-2.8f, 6.f}}, 0},
                                      {{{2.8f, -7.3f}, {3.8f, 6.f}}, 1},
                                      {{{-3.8f, 5.f}, {3.8f, 6.f}}, 2}};
  BoxGrid grid;
  grid.Build(walls);
  EXPECT_EQ(grid.Width(), 0);
  EXPECT_EQ(grid.Large().size(), walls.size());
  for (uint32_t wall = 0; wall < walls.size(); ++wall) EXPECT_EQ(CountNear(grid, walls[wall].box, wall), 1);
  // Open play between them is near nothing.
  EXPECT_EQ(CountNear(grid, {{-1.f, -1.f}, {1.f, 1.f}}, 0) + CountNear(grid, {{-1.f, -1.f}, {1.f, 1.f}}, 1),
            0);
  EXPECT_FALSE(grid.AnyNear({{-1.f, -1.f}, {1.f, 1.f}}));
  EXPECT_TRUE(grid.AnyNear({{2.7f, 0.f}, {2.9f, 0.1f}}));
  EXPECT_TRUE(grid.AnyNear({{-0.1f, 4.9f}, {0.1f, 5.1f}}));
  // A box put in the open play later is near what reaches it, and only that.
  grid.Add({{{0.5f, 0.5f}, {0.6f, 0.6f}}, 3});
  EXPECT_TRUE(grid.AnyNear({{-1.f, -1.f}, {1.f, 1.f}}));
  EXPECT_FALSE(grid.AnyNear({{-1.f, -1.f}, {0.4f, 0.4f}}));
}

TEST(BoxGridTest, BrokenBlocksLaidOutAgainGoBackIntoTheirCells) {
  BoxGrid grid;
  const std::vector<GridBox> boxes = Blocks({-2.2f, 0.f});
  grid.Build(boxes);
  for (uint32_t block = 0; block < boxes.size(); block += 3) grid.Remove(block);
  for (uint32_t block = 0; block < boxes.size(); block += 3) grid.Add(boxes[block]);
  // None went to the short list, and every block is met once, where it lies, as after the build.
  EXPECT_EQ(grid.AddedCount(), 0u);
  EXPECT_TRUE(grid.Large().empty());
  for (uint32_t block = 0; block < boxes.size(); ++block)
    ASSERT_EQ(CountNear(grid, boxes[block].box, block), 1);

  // A new box over a cell that is full already waits in the short list, and is found there.
  GridBox extra = boxes[100];
  extra.body = static_cast<uint32_t>(boxes.size());
  grid.Add(extra);
  EXPECT_EQ(grid.AddedCount(), 1u);
  EXPECT_EQ(CountNear(grid, extra.box, extra.body), 1);
  EXPECT_EQ(CountNear(grid, boxes[100].box, 100), 1);
  // Once the block there is gone, a box put over it takes its room in the cell.
  grid.Remove(extra.body);
  grid.Remove(100);
  grid.Add(extra);
  EXPECT_EQ(grid.AddedCount(), 1u);
  EXPECT_TRUE(grid.Large().empty());
  EXPECT_EQ(CountNear(grid, extra.box, extra.body), 1);
  EXPECT_EQ(CountNear(grid, boxes[100].box, 100), 0);
}

TEST(BoxGridTest, AreasOverEmptyCellsAreNearNothingAndEveryFoundBoxIsNear) {
  // Grids one and three words of cells wide, with holes broken into them as a match does.
  for (const int columns : {44, 150}) {
    SCOPED_TRACE(columns);
    std::vector<GridBox> boxes;
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < columns; ++column) {
        const Vec2 centre{(column + 0.5f) * 0.1f, (row + 0.5f) * 0.1f};
        boxes.push_back({{centre - Vec2{0.05f, 0.05f}, centre + Vec2{0.05f, 0.05f}},
                         static_cast<uint32_t>(boxes.size())});
      }
    }
    BoxGrid grid;
    grid.Build(boxes);
    // A hole of 5 x 4 blocks astride the first word's end, and every third block of row 6.
    auto index = [columns](int column, int row) { return static_cast<uint32_t>(row * columns + column); };
    for (int row = 1; row < 5; ++row) {
      for (int column = 61; column < 66 && column < columns; ++column) grid.Remove(index(column, row));
    }
    for (int column = 0; column < columns; column += 3) grid.Remove(index(column, 6));
    for (int row = 1; row < 5 && columns < 66; ++row) {
      for (int column = 39; column < 44; ++column) grid.Remove(index(column, row));
    }

    // Every area the size of a ball's path, anywhere over the grid: where a query finds a box, the
    // grid says one is near.
    for (float y = -0.15f; y < 0.95f; y += 0.013f) {
      for (float x = -0.15f; x < columns * 0.1f + 0.15f; x += 0.017f) {
        const Aabb area{{x, y}, {x + 0.2f, y + 0.17f}};
        bool found = false;
        grid.ForEachNear(area, [&](const GridBox& item) { found = found || Overlap(area, item.box); });
        if (found) {
          ASSERT_TRUE(grid.AnyNear(area)) << x << ", " << y;
        }
      }
    }
    // Inside the hole nothing is near, until a block comes back into it.
    const int holeColumn = columns < 66 ? 41 : 63;
    const Aabb inHole{{holeColumn * 0.1f + 0.02f, 0.22f}, {holeColumn * 0.1f + 0.18f, 0.38f}};
    EXPECT_FALSE(grid.AnyNear(inHole));
    grid.Add(boxes[index(holeColumn + 1, 3)]);
    EXPECT_TRUE(grid.AnyNear(inHole));
    grid.Remove(index(holeColumn + 1, 3));
    EXPECT_FALSE(grid.AnyNear(inHole));
    // Between the broken blocks of row 6 an area that reaches no cell left standing is near nothing.
    const Aabb inGap{{0.02f, 0.62f}, {0.08f, 0.68f}};
    EXPECT_FALSE(grid.AnyNear(inGap));
  }
}

}  // namespace
}  // namespace vellomar
