/*
 * Plays levels through the real match scene and checks which block panel gets used and how a match
 * ends. A test describes its level with NewLevel first, because Build hands the configuration over
 * and creates the scene; LoadLevel then starts the match and lays the blocks out. Blocks are
 * broken by calling DestroyBlock directly instead of steering a ball, and the results the match
 * announces are collected in Ends. Clearing the blocks is noticed in a later frame, while losing
 * the last life ends the match within the call.
 */
#include "game/match/block_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block_test_scene.h"

namespace vellomar {
namespace {

using testing_support::BlockSceneTest;
using testing_support::Cell;
using testing_support::TestLevels;

// Keeps the results in order instead of just the latest, so a match that ended twice would show up
// as an extra entry.
struct Ends {
  std::vector<MatchResult> results;
  void OnMatchEnded(MatchResult result) { results.push_back(result); }
};

class BlockSystemTest : public BlockSceneTest {
 protected:
  void TearDown() override {
    // _ends is destroyed before the base destructor takes down the scene and services, so the
    // match must let go of it here. This also runs for tests that never called Listen.
    if (_match != nullptr) _match->OnMatchEnded.Unregister<&Ends::OnMatchEnded>(_ends);
    BlockSceneTest::TearDown();
  }
  void Listen() { _match->OnMatchEnded.Register<&Ends::OnMatchEnded>(_ends); }

  // The whole grid of a panel, as laid out, in world units: left, right, top, bottom.
  struct Extent {
    float left, right, top, bottom;
  };
  static Extent GridOf(const UIBlockAreaFitter& panel) {
    // Corner 1 is the top-left one. The grid is a square of 44 cells hanging from it, so the
    // bottom is found by subtracting the side, as world y points up.
    const Vec2 topLeft = panel.rectTransform().GetWorldCorners()[1].xy();
    const float side = WorldCellSize(panel) * 44.f;
    return {topLeft.x, topLeft.x + side, topLeft.y, topLeft.y - side};
  }

  Ends _ends;
};

struct PanelCase {
  int width;
  int height;
  bool squarish;  // takes the 4:3 panel
};

TEST_F(BlockSystemTest, ChoosesThePanelByTheScreensShape) {
  // The limit is inclusive: 1620 / 1080 is exactly 1.5 and takes the 4:3 panel, while one pixel
  // more takes the 16:9 one. The last case is a screen lying on its side.
  const PanelCase cases[] = {
      {1080, 1920, false}, {1536, 2048, true}, {1080, 1620, true}, {1080, 1621, false},
      {1080, 2520, false}, {1080, 1566, true}, {2048, 1536, true},
  };
  NewLevel();
  Build();
  for (const PanelCase& screen : cases) {
    EXPECT_EQ(_system->PanelFor(screen.width, screen.height), screen.squarish ? _panel4x3 : _panel16x9)
        << screen.width << " x " << screen.height;
  }
}

// The screen changed shape between two matches: the new panel lays the level out, the old one
// is emptied and hidden, so its blocks never stay in play.
TEST_F(BlockSystemTest, LoadsThePanelOfTheCurrentShapeAndEmptiesTheOther) {
  LevelEntity& level = NewLevel();
  TestLevels::Set(level, {3, 3}, ElementType::Default);
  TestLevels::Set(level, {4, 3}, ElementType::Indestructable);
  Build(1536, 2048);
  // Building the scene chooses no panel; that happens when a match is loaded.
  EXPECT_EQ(_system->blockAreaFitter(), nullptr);
  LoadLevel();
  EXPECT_EQ(_system->blockAreaFitter(), _panel4x3);
  EXPECT_TRUE(_panel4x3->gameObject().activeInHierarchy());
  EXPECT_FALSE(_panel16x9->gameObject().activeSelf());
  // Two blocks are laid out, but the indestructible one is not counted as standing.
  EXPECT_EQ(_panel4x3->StandingBlocks(), 1);

  Screen::SetSize(1080, 1920);
  Frames(1);
  LoadLevel();
  EXPECT_EQ(_system->blockAreaFitter(), _panel16x9);
  EXPECT_TRUE(_panel16x9->gameObject().activeInHierarchy());
  EXPECT_EQ(_panel16x9->StandingBlocks(), 1);
  EXPECT_EQ(_panel16x9->IndestructibleBlocks(), 1);
  EXPECT_FALSE(_panel4x3->gameObject().activeSelf());
  EXPECT_EQ(_panel4x3->StandingBlocks(), 0);
  EXPECT_EQ(_panel4x3->IndestructibleBlocks(), 0);
}

class BlockPanelFitTest : public BlockSystemTest, public ::testing::WithParamInterface<int> {};

// From 4:3 to 21:9 — the band from 1.45 to 1.5 included, where the screens take their long
// layout but the blocks the 4:3 panel — the grid of either panel lies inside that panel and on
// the screen.
TEST_P(BlockPanelFitTest, BothPanelsHoldTheWholeGridOnScreen) {
  LevelEntity& level = NewLevel();
  // With all 1936 cells filled it makes no difference that level rows count from the bottom, so
  // the flip in TestLevels::Set is not needed.
  for (int x = 0; x < 44; ++x)
    for (int y = 0; y < 44; ++y) level.SetBlock(ElementType::Default, x, y);
  Build(1080, GetParam());
  const auto screen = _canvas->rectTransform().GetWorldCorners();
  for (UIBlockAreaFitter* panel : {_panel4x3, _panel16x9}) {
    SCOPED_TRACE(panel->gameObject().name());
    // Panels are created inactive. Loading each one directly also covers the panel the system
    // would not choose at this height.
    panel->gameObject().SetActive(true);
    panel->Load(level);
    EXPECT_EQ(panel->StandingBlocks(), 44 * 44);
    const Extent grid = GridOf(*panel);
    const auto corners = panel->rectTransform().GetWorldCorners();
    // Allows for rounding where the grid reaches the panel's own edge. The screen checks need no
    // slack, since MakePanel insets the panel from the sides and the top.
    const float tolerance = 1e-4f;
    EXPECT_GE(grid.left, corners[0].x - tolerance);
    EXPECT_LE(grid.right, corners[2].x + tolerance);
    EXPECT_LE(grid.top, corners[1].y + tolerance);
    EXPECT_GE(grid.bottom, corners[0].y - tolerance);
    EXPECT_GE(grid.left, screen[0].x);
    EXPECT_LE(grid.right, screen[2].x);
    EXPECT_LE(grid.top, screen[1].y);
    EXPECT_GE(grid.bottom, screen[0].y);
  }
}

INSTANTIATE_TEST_SUITE_P(ScreenHeights, BlockPanelFitTest,
                         ::testing::Values(1440, 1566, 1590, 1620, 1621, 1920, 2340, 2520),
                         [](const auto& info) { return "1080x" + std::to_string(info.param); });

TEST_F(BlockSystemTest, OnlyIndestructibleBlocksEndWithGoldInTheFirstFrameAfterTheLaunch) {
  LevelEntity& level = NewLevel();
  TestLevels::Set(level, {10, 10}, ElementType::Indestructable);
  TestLevels::Set(level, {11, 10}, ElementType::Indestructable);
  Build();
  Listen();
  LoadLevel();
  Frames(5);  // waiting for the launch: nothing ends
  EXPECT_EQ(_match->MatchState(), MatchState::WAITING);
  EXPECT_TRUE(_ends.results.empty());

  LaunchBall();
  ASSERT_EQ(_match->MatchState(), MatchState::PLAYING);
  // The launch itself ends nothing; the lack of breakable blocks is noticed in the next frame.
  Frames(1);
  EXPECT_EQ(_match->MatchState(), MatchState::ENDED);
  EXPECT_EQ(_ends.results, (std::vector<MatchResult>{MatchResult::WonGold}));
  EXPECT_EQ(_match->Stars(), 3);
  // Further frames must not announce the same ending again.
  Frames(3);
  EXPECT_EQ(_ends.results.size(), 1u);
}

TEST_F(BlockSystemTest, ClearingTheLastBlockInPlayEndsWithGold) {
  LevelEntity& level = NewLevel();
  TestLevels::Set(level, {10, 10}, ElementType::Default);
  TestLevels::Set(level, {11, 10}, ElementType::Default);
  Build();
  Listen();
  LoadLevel();
  LaunchBall();
  _system->blockAreaFitter()->GetBlockAt({10, 10})->DestroyBlock();
  // The ball plays no part: three frames at speed 4 lift it only 0.2 units, from -3 to -2.8.
  Frames(2);
  EXPECT_TRUE(_ends.results.empty());
  _system->blockAreaFitter()->GetBlockAt({11, 10})->DestroyBlock();
  Frames(1);
  EXPECT_EQ(_ends.results, (std::vector<MatchResult>{MatchResult::WonGold}));
}

struct MedalCase {
  int left;
  MatchResult result;
  int stars;
};

// The lives run out with some of the 40 breakable blocks left: the medal follows the share
// destroyed (75 % silver, 25 % bronze, 22.5 % lost).
TEST_F(BlockSystemTest, LastLifeLostGivesTheMedalOfTheDestroyedShare) {
  const MedalCase cases[] = {
      {10, MatchResult::WonSilver, 2}, {30, MatchResult::WonBronze, 1}, {31, MatchResult::Lost, 0}};
  LevelEntity& level = NewLevel();
  for (int x = 0; x < 40; ++x) TestLevels::Set(level, {x, 5}, ElementType::Default);
  // Must stay out of the share: counted in, 30 destroyed blocks would be 30 of 41, or 73.2 %,
  // instead of 75 %.
  TestLevels::Set(level, {0, 9}, ElementType::Indestructable);
  Build();
  Listen();
  for (const MedalCase& medal : cases) {
    SCOPED_TRACE(medal.left);
    _ends.results.clear();
    // Loading again restores all the blocks and lives, so one scene serves every case.
    LoadLevel();
    UIBlockAreaFitter& panel = *_system->blockAreaFitter();
    // Breaks the cells from `left` up to 39; with 10 left that is 30 of 40.
    for (int x = medal.left; x < 40; ++x) panel.GetBlockAt({x, 5})->DestroyBlock();
    for (int life = 0; life < 3; ++life) {
      // Each life needs its own submit to get the match playing again. No launch handler is
      // registered here, so no ball is created.
      _match->DispatchInputSubmit(0.5f);
      _match->DamagePlayer();
    }
    EXPECT_EQ(_ends.results, (std::vector<MatchResult>{medal.result}));
    EXPECT_EQ(_match->Stars(), medal.stars);
    EXPECT_EQ(panel.StandingBlocks(), medal.left);
  }
}

// A lost level revived after a watched advertisement goes on with the blocks as they were; the
// blocks left then still end it with gold.
TEST_F(BlockSystemTest, ReviveKeepsTheBlocksStanding) {
  LevelEntity& level = NewLevel();
  for (int x = 0; x < 10; ++x) TestLevels::Set(level, {x, 2}, ElementType::Default);
  Build();
  Listen();
  _ads->ReportInitialized();
  // The rewarded advertisement has to be loaded before Revive can show it.
  _ads->ReportLoaded(AdService::Rewarded());
  LoadLevel();
  UIBlockAreaFitter& panel = *_system->blockAreaFitter();
  panel.GetBlockAt({0, 2})->DestroyBlock();
  // Remembered to prove that the revive keeps this very block rather than laying out a new one.
  BlockEntity* standing = panel.GetBlockAt({5, 2});
  for (int life = 0; life < 3; ++life) {
    _match->DispatchInputSubmit(0.5f);
    _match->DamagePlayer();
  }
  ASSERT_EQ(_ends.results, (std::vector<MatchResult>{MatchResult::Lost}));

  _match->Revive();
  _ads->ReportWatched(AdService::Rewarded());
  ASSERT_EQ(_match->MatchState(), MatchState::WAITING);
  EXPECT_EQ(panel.StandingBlocks(), 9);
  EXPECT_EQ(panel.GetBlockAt({5, 2}), standing);
  EXPECT_EQ(panel.GetBlockAt({0, 2}), nullptr);
  // Not the number of blocks standing, which is 9 here.
  EXPECT_FLOAT_EQ(panel.GetBlocksRemainingInLevel(), 10.f);

  // The revived match is waiting again, so it needs a new launch before clearing the blocks can
  // end it.
  LaunchBall();
  // Starts at 1 because the cell at 0 is already empty and GetBlockAt returns null for it.
  for (int x = 1; x < 10; ++x) panel.GetBlockAt({x, 2})->DestroyBlock();
  Frames(1);
  EXPECT_EQ(_ends.results, (std::vector<MatchResult>{MatchResult::Lost, MatchResult::WonGold}));
}

}  // namespace
}  // namespace vellomar
