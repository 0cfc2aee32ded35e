/*
 * Pins down how a level's grid is laid out in memory, how a level takes over what it is built
 * from, and which values a power-up range accepts. The grid is one flat vector of 44 columns with
 * 44 cells, so the tests plant a block at a known offset and look it up by coordinates, then write
 * through LevelAsset and look it up by offset. Both directions must agree on the same formula.
 */
#include "game/config/level_entity.h"

#include <gtest/gtest.h>

#include "game/config/level_asset.h"

namespace vellomar {
namespace {

TEST(LevelEntity, NewLevelIsEmptyWithoutTexture) {
  const LevelEntity level;
  ASSERT_EQ(level.Matrix().size(), 1936u);
  for (const Block& block : level.Matrix()) EXPECT_EQ(block.Type, ElementType::Empty);
  EXPECT_EQ(level.GradientTexture, nullptr);
}

TEST(LevelEntity, CellsAreStoredColumnByColumnFromTheBottom) {
  struct Case {
    int x, y, index;
  };
  // The offset is x * 44 + y: (7, 20) gives 7 * 44 + 20 = 328, and (43, 43) gives 1935, the last
  // cell.
  const Case cases[] = {{0, 0, 0},     {0, 43, 43},    {1, 0, 44},  {1, 1, 45},
                        {43, 0, 1892}, {43, 43, 1935}, {7, 20, 328}};
  for (const Case& c : cases) {
    std::vector<Block> matrix(LevelEntity::CELL_COUNT);
    matrix[static_cast<std::size_t>(c.index)] = Block(ElementType::RadialExplosion);
    const LevelEntity level(std::move(matrix), nullptr);
    EXPECT_EQ(level.GetBlock(c.x, c.y), ElementType::RadialExplosion) << c.x << "," << c.y;
    // The transposed cell holds nothing, unless it is the same cell.
    if (c.x != c.y) {
      EXPECT_EQ(level.GetBlock(c.y, c.x), ElementType::Empty) << c.x << "," << c.y;
    }
  }
}

TEST(LevelEntity, SetBlockWritesTheCellGetBlockReads) {
  LevelAsset asset;
  asset.SetBlock(ElementType::Indestructable, 3, 40);
  EXPECT_EQ(asset.GetBlock(3, 40), ElementType::Indestructable);
  EXPECT_EQ(asset.Level().Matrix()[LevelEntity::Index(3, 40)].Type, ElementType::Indestructable);
  EXPECT_EQ(asset.GetBlock(40, 3), ElementType::Empty);
}

TEST(LevelEntity, TakesOverTheMatrixAndTexture) {
  std::vector<Block> matrix(LevelEntity::CELL_COUNT, Block(ElementType::Default));
  // Noted before the move: an equal address afterwards shows that the buffer was handed over, not
  // copied.
  const Block* storage = matrix.data();
  auto texture = std::make_shared<const Texture2D>(256, 1);
  const LevelEntity level(std::move(matrix), texture);
  EXPECT_EQ(level.Matrix().data(), storage);
  EXPECT_EQ(level.GradientTexture, texture);
}

TEST(PowerUpConfig, RangesIncludeBothEnds) {
  struct Case {
    float x, y, value;
    bool inside;
  };
  // With the ends reversed, as in 5..3, nothing is inside, not even the end value 5.
  const Case cases[] = {{10, 20, 10, true}, {10, 20, 20, true}, {10, 20, 9, false}, {10, 20, 21, false},
                        {0, 0, 0, true},    {0, 0, 1, false},   {5, 3, 4, false},   {5, 3, 5, false}};
  for (const Case& c : cases) {
    PowerUpConfig config;
    config.Range = {c.x, c.y};
    EXPECT_EQ(config.IsInsideRange(c.value), c.inside) << c.x << ".." << c.y << " @ " << c.value;
  }
}

}  // namespace
}  // namespace vellomar
