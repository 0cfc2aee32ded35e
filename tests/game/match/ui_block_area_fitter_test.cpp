/*
 * Checks how the block panel turns a level's 44 by 44 cells into standing blocks, how a break
 * spreads through explosion patterns, and how blocks go back to the pool. A test fills a level
 * first, then calls Build and LoadLevel, and only then looks at the panel. Breaks start with
 * DestroyBlock on one block; the cells that broke are then read from _broken in the order they
 * were reported, and the panel's counts are compared with them.
 */
#include "game/match/ui_block_area_fitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "block_test_scene.h"
#include "framework/core/log.h"
#include "platform/render/material.h"
#include "platform/render/texture2d.h"

namespace vellomar {
namespace {

using testing_support::BlockSceneTest;
using testing_support::Cell;
using testing_support::TestLevels;

class UIBlockAreaFitterTest : public BlockSceneTest {
 protected:
  // The panel the default screen (1080 x 1920) lays out on.
  UIBlockAreaFitter& Panel() { return *_panel16x9; }
  // Only for a cell where a breakable block still stands: GetBlockAt gives null for empty, broken
  // and indestructible cells alike, and the result is dereferenced here.
  BlockEntity& At(Cell cell) {
    BlockEntity* block = Panel().GetBlockAt(cell);
    EXPECT_NE(block, nullptr) << cell.x << ", " << cell.y;
    return *block;
  }
  // Overwrites all 44 by 44 cells, so it has to run before the single cells of a test are set.
  static void Fill(LevelEntity& level, ElementType type) {
    for (int x = 0; x < 44; ++x)
      for (int y = 0; y < 44; ++y) level.SetBlock(type, x, y);
  }
  // A set drops order and repeats, so this compares which cells are covered; tests that care about
  // order look at the list itself.
  static std::set<std::pair<int, int>> CellsOf(const std::vector<BlockEntity*>& blocks) {
    std::set<std::pair<int, int>> cells;
    for (const BlockEntity* block : blocks) cells.insert({block->Position().x, block->Position().y});
    return cells;
  }
  // Both ends are included: Square(0, 2, 0, 2) is 9 cells, and Square(40, 40, 0, 43) is one whole
  // column.
  static std::set<std::pair<int, int>> Square(int x0, int x1, int y0, int y1) {
    std::set<std::pair<int, int>> cells;
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y) cells.insert({x, y});
    return cells;
  }
};

// Every cell of a mixed level lands where the panel counts it (i, 43 - j), with its type's look,
// at its place in the grid; indestructible blocks stand but are not among the breakable ones.
TEST_F(UIBlockAreaFitterTest, LaysEveryCellOutTopRowFirst) {
  LevelEntity& level = NewLevel();
  const ElementType kinds[] = {ElementType::Empty,
                               ElementType::Default,
                               ElementType::Indestructable,
                               ElementType::HorizontalLineExplosion,
                               ElementType::VerticalLineExplosion,
                               ElementType::RadialExplosion,
                               ElementType::Default};
  int breakable = 0;
  int indestructible = 0;
  for (int x = 0; x < 44; ++x) {
    for (int y = 0; y < 44; ++y) {
      // Neither 5 nor 3 shares a factor with 7, so any seven neighbouring cells in a row or column
      // run through the whole list. The different steps also make a layout with x and y swapped,
      // or turned upside down, show up as wrong types: (1, 0) takes entry 5, (0, 1) entry 3.
      const ElementType type = kinds[(x * 5 + y * 3) % 7];
      level.SetBlock(type, x, y);
      breakable += type != ElementType::Empty && type != ElementType::Indestructable;
      indestructible += type == ElementType::Indestructable;
    }
  }
  level.GradientTexture = std::make_shared<Texture2D>(256, 1);
  Build();
  LoadLevel();

  ASSERT_TRUE(_panel16x9->gameObject().activeSelf());
  EXPECT_EQ(Panel().MaxNumberOfBlocksCreated, breakable);
  EXPECT_EQ(Panel().StandingBlocks(), breakable);
  EXPECT_EQ(Panel().IndestructibleBlocks(), indestructible);
  EXPECT_EQ(Panel().material()->GetTexture(Material::kGradientTextureProperty), level.GradientTexture.get());
  EXPECT_EQ(Panel().material()->name(), "BlockGradient");  // a copy of the template's material

  const auto panelCorners = Panel().rectTransform().GetWorldCorners();
  const Vec2 topLeft = panelCorners[1].xy();
  const Rect panelRect = Panel().rectTransform().rect();
  // CellSize is in the panel's own units, while the corners are in world units. World width over
  // local width gives the scale: a panel 880 units wide and 8.8 wide in the world turns a cell of
  // 20 into 0.2.
  const float cell = (panelCorners[2].x - panelCorners[0].x) / panelRect.width * Panel().CellSize();
  EXPECT_FLOAT_EQ(Panel().CellSize(), std::min(panelRect.width, panelRect.height) / 44.f);

  for (int i = 0; i < 44; ++i) {
    for (int j = 0; j < 44; ++j) {
      // The level's rows count from the bottom and the panel's from the top, so panel row 0 reads
      // level row 43.
      const ElementType expected = level.GetBlock(i, 43 - j);
      BlockEntity* block = Panel().GetBlockAt({i, j});
      if (expected == ElementType::Empty || expected == ElementType::Indestructable) {
        EXPECT_EQ(block, nullptr) << i << ", " << j;
        continue;
      }
      ASSERT_NE(block, nullptr) << i << ", " << j;
      EXPECT_EQ(block->Type(), expected);
      EXPECT_EQ(block->Position(), (Cell{i, j}));
      const auto corners = CornersOf(*block);
      EXPECT_NEAR(corners[1].x, topLeft.x + static_cast<float>(i) * cell, 1e-4f) << i << ", " << j;
      EXPECT_NEAR(corners[1].y, topLeft.y - static_cast<float>(j) * cell, 1e-4f) << i << ", " << j;
      EXPECT_NEAR(corners[2].x - corners[0].x, cell, 1e-4f);
      const bool ordinary = expected == ElementType::Default;
      // Ordinary blocks share the panel's own material, which carries the gradient, and stay
      // white; the three explosion kinds have no material set and show by colour instead.
      EXPECT_EQ(block->Image->material().get(), ordinary ? Panel().material().get() : nullptr);
      const Color color = block->Image->color();
      EXPECT_EQ(color, ordinary ? Color::White() : (Color{0.9f, 0.f, 0.3f, 1.f}));
    }
  }
}

TEST_F(UIBlockAreaFitterTest, IndestructibleBlocksAreGreyAndNeverBreak) {
  LevelEntity& level = NewLevel();
  TestLevels::Set(level, {4, 4}, ElementType::Indestructable);
  TestLevels::Set(level, {5, 4}, ElementType::HorizontalLineExplosion);
  TestLevels::Set(level, {6, 4}, ElementType::Default);
  Build();
  LoadLevel();
  ASSERT_EQ(Panel().IndestructibleBlocks(), 1);
  BlockEntity& line = At({5, 4});
  // A pattern holds the block it belongs to, and leaves the indestructible neighbour out.
  EXPECT_EQ(CellsOf(line.ExplosionBlocks()), (std::set<std::pair<int, int>>{{5, 4}, {6, 4}}));

  line.DestroyBlock();
  EXPECT_EQ(_broken, (std::vector<Cell>{{6, 4}, {5, 4}}));
  EXPECT_EQ(_reports.blocksBroken, 2);
  EXPECT_EQ(Panel().IndestructibleBlocks(), 1);
  EXPECT_FALSE(Panel().HasActiveBlocks());
  // Despite its name the value is the percentage destroyed. The grey block still standing does not
  // count, so 2 of 2 gives 100.
  EXPECT_FLOAT_EQ(Panel().GetBlocksRemainingInLevel(), 100.f);
}

// Breaking A, whose pattern holds B and C, where B's pattern holds D, reports D, B, C, A.
TEST_F(UIBlockAreaFitterTest, ChainBreaksDepthFirst) {
  LevelEntity& level = NewLevel();
  // The square around a spans 18 to 22 both ways, so b and c lie inside it and d, at x 5, does
  // not. Lower x comes first, which puts b before c, and b reports only after its row has broken
  // d.
  const Cell a{20, 20}, b{18, 19}, c{22, 21}, d{5, 19};
  TestLevels::Set(level, a, ElementType::RadialExplosion);
  TestLevels::Set(level, b, ElementType::HorizontalLineExplosion);  // in A's square, D in its row
  TestLevels::Set(level, c, ElementType::Default);
  TestLevels::Set(level, d, ElementType::Default);
  TestLevels::Set(level, {30, 30}, ElementType::Default);  // reached by nothing
  Build();
  LoadLevel();
  // Taken before the break, since the cells can no longer be looked up afterwards.
  std::vector<Vec2> expected;
  for (const Cell cell : {d, b, c, a}) expected.push_back(At(cell).transform().position().xy());

  At(a).DestroyBlock();
  EXPECT_EQ(_broken, (std::vector<Cell>{d, b, c, a}));
  // Reported to the match in the same order, each at its world position; the chain breaks in
  // one frame, so its breaks sound as one break, not four copies in phase.
  EXPECT_EQ(_reports.positions, expected);
  EXPECT_EQ(BreakSoundPlays(), 1);
  EXPECT_EQ(Panel().StandingBlocks(), 1);
  EXPECT_NE(Panel().GetBlockAt({30, 30}), nullptr);
  EXPECT_EQ(Panel().GetBlockAt(a), nullptr);
}

TEST_F(UIBlockAreaFitterTest, RadialBlockCoversTheFiveByFiveSquare) {
  LevelEntity& level = NewLevel();
  Fill(level, ElementType::Default);
  TestLevels::Set(level, {0, 0}, ElementType::RadialExplosion);
  TestLevels::Set(level, {10, 10}, ElementType::RadialExplosion);
  TestLevels::Set(level, {9, 10}, ElementType::Indestructable);  // never in a pattern
  Build();
  LoadLevel();

  // The square is cut off at the panel's edge: around the corner cell only 3 by 3 of the 5 by 5
  // remain.
  EXPECT_EQ(CellsOf(At({0, 0}).ExplosionBlocks()), Square(0, 2, 0, 2));
  auto expected = Square(8, 12, 8, 12);
  expected.erase({9, 10});
  EXPECT_EQ(CellsOf(At({10, 10}).ExplosionBlocks()), expected);
  // In the order dx then dy, from the lower corner.
  EXPECT_EQ(At({10, 10}).ExplosionBlocks().front()->Position(), (Cell{8, 8}));
  EXPECT_EQ(At({10, 10}).ExplosionBlocks().back()->Position(), (Cell{12, 12}));

  At({0, 0}).DestroyBlock();
  EXPECT_EQ(_broken.size(), 9u);
  EXPECT_EQ(Panel().StandingBlocks(), 44 * 44 - 1 - 9);
}

// A row block and a column block of one row: either sets off the other, which then clears its
// own line too; indestructible blocks on both lines stay.
TEST_F(UIBlockAreaFitterTest, LineBlocksSetEachOtherOff) {
  LevelEntity& level = NewLevel();
  Fill(level, ElementType::Default);
  TestLevels::Set(level, {5, 30}, ElementType::HorizontalLineExplosion);
  TestLevels::Set(level, {40, 30}, ElementType::VerticalLineExplosion);
  TestLevels::Set(level, {20, 30}, ElementType::Indestructable);
  TestLevels::Set(level, {40, 2}, ElementType::Indestructable);
  Build();
  LoadLevel();
  const int before = Panel().StandingBlocks();

  At({5, 30}).DestroyBlock();
  std::set<std::pair<int, int>> cleared;
  // The lines cross at (40, 30), which both patterns hold, so a block broken by one must not be
  // reported again by the other. That leaves 44 + 44 - 1 - 2 = 85 cells.
  for (const Cell& cell : _broken) EXPECT_TRUE(cleared.insert({cell.x, cell.y}).second) << "broken twice";
  auto expected = Square(0, 43, 30, 30);
  const auto column = Square(40, 40, 0, 43);
  expected.insert(column.begin(), column.end());
  expected.erase({20, 30});
  expected.erase({40, 2});
  EXPECT_EQ(cleared, expected);
  EXPECT_EQ(Panel().StandingBlocks(), before - static_cast<int>(expected.size()));
  EXPECT_EQ(Panel().IndestructibleBlocks(), 2);
  // Right beside the row block but in another row, so it shows that a row block clears no column
  // of its own.
  EXPECT_NE(Panel().GetBlockAt({5, 29}), nullptr);
  EXPECT_EQ(_broken.back(), (Cell{5, 30}));  // the block hit is reported last
}

TEST_F(UIBlockAreaFitterTest, DestroyedShareIsMeasuredOnTheBreakableBlocks) {
  LevelEntity& level = NewLevel();
  for (int x = 0; x < 40; ++x) TestLevels::Set(level, {x, 0}, ElementType::Default);
  TestLevels::Set(level, {0, 5}, ElementType::Indestructable);
  // Levels are loaded by the order they were made in: this one is LoadLevel(1) below.
  LevelEntity& onlyGrey = NewLevel();
  TestLevels::Set(onlyGrey, {3, 3}, ElementType::Indestructable);
  Build();
  LoadLevel(0);
  ASSERT_EQ(Panel().MaxNumberOfBlocksCreated, 40);
  EXPECT_FLOAT_EQ(Panel().GetBlocksRemainingInLevel(), 0.f);
  for (int x = 0; x < 9; ++x) At({x, 0}).DestroyBlock();
  // 9 of 40 is 22.5, which a whole-number division would lose.
  EXPECT_FLOAT_EQ(Panel().GetBlocksRemainingInLevel(), 22.5f);
  At({9, 0}).DestroyBlock();
  EXPECT_FLOAT_EQ(Panel().GetBlocksRemainingInLevel(), 25.f);

  // Nothing breakable laid out: nothing is left to destroy, rather than a division by zero.
  LoadLevel(1);
  EXPECT_EQ(Panel().MaxNumberOfBlocksCreated, 0);
  EXPECT_FLOAT_EQ(Panel().GetBlocksRemainingInLevel(), 100.f);
}

TEST_F(UIBlockAreaFitterTest, RefusesToDisposeABlockThatIsNotStanding) {
  LevelEntity& level = NewLevel();
  TestLevels::Set(level, {1, 1}, ElementType::Default);
  TestLevels::Set(level, {2, 1}, ElementType::Default);
  Build();
  LoadLevel();
  BlockEntity& block = At({1, 1});
  block.DestroyBlock();
  ASSERT_EQ(Panel().StandingBlocks(), 1);

  LogCapture log;
  // The block is already back from its break, so a second return must be logged with its cell and
  // leave the count alone.
  Panel().Dispose(block);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "(1, 1)"));
  EXPECT_EQ(Panel().StandingBlocks(), 1);
  EXPECT_NE(Panel().GetBlockAt({2, 1}), nullptr);
}

// Cleaning returns every block to the pool, and the next load takes them again instead of
// cloning new ones.
TEST_F(UIBlockAreaFitterTest, CleanAndReloadReuseThePooledBlocks) {
  LevelEntity& level = NewLevel();
  Fill(level, ElementType::Default);
  TestLevels::Set(level, {0, 0}, ElementType::Indestructable);
  Build();
  LoadLevel();
  // Counted once the first load has made its blocks; any clone made by the reload would raise it.
  const int objects = _scene.objectCount();

  _match->CleanLevel();
  EXPECT_EQ(Panel().StandingBlocks(), 0);
  EXPECT_EQ(Panel().IndestructibleBlocks(), 0);
  EXPECT_EQ(Panel().BlockPool.Available(), 44 * 44);
  EXPECT_EQ(Panel().GetBlockAt({5, 5}), nullptr);
  // Cleaning records each block here as well, the indestructible one included, so an entry does
  // not by itself mean a block was hit.
  EXPECT_TRUE(_broken.size() == 44u * 44u);

  LoadLevel();
  EXPECT_EQ(_scene.objectCount(), objects);
  EXPECT_EQ(Panel().StandingBlocks(), 44 * 44 - 1);
  // The level has no empty cell, so the reload uses up the pool exactly, with the indestructible
  // block drawn from it too.
  EXPECT_EQ(Panel().BlockPool.Available(), 0);
  EXPECT_TRUE(At({5, 5}).CanCollide());
}

}  // namespace
}  // namespace vellomar
