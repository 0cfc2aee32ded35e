/*
 * Shoots balls at blocks of a loaded level and checks what breaks, what is reported and where the
 * ball turns. A test lays out its cells, and the helper builds the scene, loads the level and
 * fetches the panel that holds the blocks. The expected edges come from the drawn rectangles, so
 * the tests tie the colliders to what the player sees.
 */
#include "game/match/block_entity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "block_test_scene.h"
#include "platform/physics/physics_2d.h"

namespace vellomar {
namespace {

using testing_support::BlockSceneTest;
using testing_support::Cell;
using testing_support::TestLevels;

struct Resolution {
  int width;
  int height;
};

class BlockEntityTest : public BlockSceneTest, public ::testing::WithParamInterface<Resolution> {
 protected:
  // A level of the given blocks.
  void Play(const std::vector<std::pair<Cell, ElementType>>& blocks, Resolution screen = {1080, 1920}) {
    // The level is filled before the scene is built and loaded, and the panel is fetched last,
    // once the blocks stand.
    LevelEntity& level = NewLevel();
    for (const auto& [cell, type] : blocks) TestLevels::Set(level, cell, type);
    Build(screen.width, screen.height);
    LoadLevel();
    _panel = _system->blockAreaFitter();
    ASSERT_NE(_panel, nullptr);
  }
  BlockEntity& At(Cell cell) {
    // The cell must hold a block, since the reference returned is taken from this pointer.
    BlockEntity* block = _panel->GetBlockAt(cell);
    EXPECT_NE(block, nullptr);
    return *block;
  }

  UIBlockAreaFitter* _panel = nullptr;
};

// A ball sent up into a block breaks it, is reported at the block's world position, and turns
// where the block's lower edge is drawn, on every screen shape.
TEST_P(BlockEntityTest, HitBreaksTheBlockAndTheBallTurnsAtItsDrawnEdge) {
  const Cell cell{20, 40};
  // The neighbour is there to survive: one block standing at the end shows that the hit took only
  // the block it met.
  Play({{cell, ElementType::Default}, {{21, 40}, ElementType::Default}}, GetParam());
  const BlockEntity& block = At(cell);
  // Read before the shot, while the block still stands. Corner 0 is the lower left, 1 the upper
  // left and 2 the upper right.
  const auto corners = CornersOf(block);
  const Vec2 centre = block.transform().position().xy();
  const float bottom = corners[0].y;

  Rigidbody2D& ball = Ball({centre.x, bottom - 1.f}, {0.f, 4.f});
  Frames(60);
  EXPECT_EQ(_broken, (std::vector<Cell>{cell}));
  EXPECT_EQ(_reports.blocksBroken, 1);
  ASSERT_EQ(_reports.positions.size(), 1u);
  EXPECT_NEAR(_reports.positions[0].x, centre.x, 1e-5f);
  EXPECT_NEAR(_reports.positions[0].y, centre.y, 1e-5f);
  // The ball's centre turns one radius below the edge, not at the edge itself.
  ExpectTurnedAt(ball, bottom - 1.f, 4.f, bottom - kBallRadius, 60);
  EXPECT_EQ(_panel->StandingBlocks(), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, BlockEntityTest,
                         ::testing::Values(Resolution{1080, 1920}, Resolution{1536, 2048},
                                           Resolution{1080, 2520}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, hence an "x" between the sizes.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// Two balls meet one block in the same physics step: it breaks once, is reported once and so
// drops at most one power-up.
TEST_F(BlockEntityTest, TwoBallsInOneStepBreakTheBlockOnce) {
  const Cell cell{10, 30};
  Play({{cell, ElementType::Default}});
  const auto corners = CornersOf(At(cell));
  // The balls rise at a quarter and three quarters of the width, with equal height and speed, so
  // they reach the edge in the same step.
  const float quarter = (corners[2].x - corners[0].x) / 4.f;
  const float bottom = corners[0].y;
  Rigidbody2D& left = Ball({corners[0].x + quarter, bottom - 0.5f}, {0.f, 5.f});
  Rigidbody2D& right = Ball({corners[2].x - quarter, bottom - 0.5f}, {0.f, 5.f});

  Frames(30);
  EXPECT_EQ(_broken.size(), 1u);
  EXPECT_EQ(_reports.blocksBroken, 1);
  EXPECT_EQ(_reports.positions.size(), 1u);
  EXPECT_EQ(BreakSoundPlays(), 1);
  // Both balls must bounce, though the block has already been broken by the first contact handled.
  EXPECT_LT(left.velocity().y, 0.f);
  EXPECT_LT(right.velocity().y, 0.f);
}

TEST_F(BlockEntityTest, BallBouncesOffAnIndestructibleBlockWithoutBreakingIt) {
  const Cell cell{30, 35};
  Play({{cell, ElementType::Indestructable}, {{0, 0}, ElementType::Default}});
  ASSERT_EQ(_panel->IndestructibleBlocks(), 1);
  const float cellSize = WorldCellSize(*_panel);
  const Vec2 topLeft = _panel->rectTransform().GetWorldCorners()[1].xy();
  // The edges are worked out from the panel. Column 30 has its centre 30.5 cells from the left,
  // and rows count downward, so the lower edge of row 35 lies 36 cells below the top.
  const float x = topLeft.x + (static_cast<float>(cell.x) + 0.5f) * cellSize;
  const float bottom = topLeft.y - static_cast<float>(cell.y + 1) * cellSize;

  Rigidbody2D& ball = Ball({x, bottom - 1.f}, {0.f, 4.f});
  Frames(60);
  ExpectTurnedAt(ball, bottom - 1.f, 4.f, bottom - kBallRadius, 60);
  EXPECT_TRUE(_broken.empty());
  EXPECT_EQ(_reports.blocksBroken, 0);
  EXPECT_EQ(BreakSoundPlays(), 0);
  EXPECT_EQ(_panel->IndestructibleBlocks(), 1);
  // The level has two blocks but one counts as standing: the indestructible one is left out.
  EXPECT_EQ(_panel->StandingBlocks(), 1);
}

// Blocks fresh from the pool collide at their drawn size before their collider first catches
// up with the rectangle (1 s after activation): the template carries the cell's size.
TEST_F(BlockEntityTest, FreshBlocksCollideAtTheirDrawnSizeFromTheFirstStep) {
  Play({{{7, 7}, ElementType::Default}, {{8, 7}, ElementType::Default}});
  const BlockEntity& block = At({7, 7});
  const auto* collider = block.gameObject().GetComponent<BoxCollider2D>();
  ASSERT_NE(collider, nullptr);
  EXPECT_NEAR(collider->size().x, _panel->CellSize(), _panel->CellSize() * 1e-5f);
  EXPECT_NEAR(collider->size().y, _panel->CellSize(), _panel->CellSize() * 1e-5f);

  // One frame puts the blocks into the physics world, and is far short of the second after which
  // the collider would catch up by itself.
  Frames(1);
  const auto corners = CornersOf(block);
  const Vec2 centre = block.transform().position().xy();
  // The rays come from below and from the left, and the neighbour stands to the right, so it can't
  // be hit first.
  const RaycastHit2D hit = Physics2D::Raycast({centre.x, corners[0].y - 1.f}, {0.f, 1.f});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, corners[0].y, 1e-4f);
  const RaycastHit2D side = Physics2D::Raycast({corners[0].x - 1.f, centre.y}, {1.f, 0.f});
  ASSERT_TRUE(side);
  EXPECT_NEAR(side.point.x, corners[0].x, 1e-4f);
}

}  // namespace
}  // namespace vellomar
