#include "bench_game.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "framework/core/log.h"
#include "game/config/global_config.h"
#include "game/config/global_config_loader.h"
#include "game/config/level_asset.h"
#include "game/config/world_config.h"
#include "game/match/dead_zone.h"
#include "game/match/power_up_system.h"
#include "game/match/vfx_pool.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/rect_transform.h"
#include "support/game_harness.h"

namespace vellomar {
namespace {

constexpr int kGrid = UIBlockAreaFitter::kGridSize;

void FullGrid(LevelEntity& level) {
  for (int x = 0; x < kGrid; ++x)
    for (int y = 0; y < kGrid; ++y) level.SetBlock(ElementType::Default, x, y);
}

// The bottom row (the level's row 0): a column block at column 0 and row blocks beside it; the
// row above: a row block at column 0 and column blocks beside it. A hit on any bottom block
// reaches column 0, so the row above, so every column.
void WholeGridChain(LevelEntity& level) {
  FullGrid(level);
  level.SetBlock(ElementType::VerticalLineExplosion, 0, 0);
  level.SetBlock(ElementType::HorizontalLineExplosion, 0, 1);
  for (int x = 1; x < kGrid; ++x) {
    level.SetBlock(ElementType::HorizontalLineExplosion, x, 0);
    level.SetBlock(ElementType::VerticalLineExplosion, x, 1);
  }
}

void StandingGrid(LevelEntity& level) {
  for (int x = 0; x < kGrid; ++x)
    for (int y = 0; y < kGrid; ++y)
      level.SetBlock(y < 4 ? ElementType::Default : ElementType::Indestructable, x, y);
}

// The shipped content with the benchmark's world put first.
void InstallBenchContent() {
  GameHarness::ContentReady();
  LoadResult<GlobalConfig> shipped = GlobalConfigLoader::Load();
  if (!shipped) return;
  GlobalConfig& config = *shipped.value;
  auto world = std::make_unique<WorldConfig>();
  for (void (*fill)(LevelEntity&) : {&FullGrid, &WholeGridChain, &StandingGrid, &FullGrid}) {
    auto asset = std::make_unique<LevelAsset>();
    fill(asset->Level());
    if (world->Levels.size() == BenchGame::kDropsLevel) {
      // Of the draws from 0 to 99, 0 to 7 drop a split and 8 to 15 a throw.
      asset->Level().SplitPowerUpConfig = {{0.f, 7.f}, 5.5f};
      asset->Level().ThrowBallUpChance = {{8.f, 15.f}, 5.5f};
    } else {
      // Nothing drops by range: with ten balls or more nothing drops at all, so each case keeps
      // its number of balls.
      asset->Level().SplitPowerUpConfig = {{1.f, 0.f}, 5.5f};
      asset->Level().ThrowBallUpChance = {{1.f, 0.f}, 5.5f};
    }
    world->Levels.push_back(&config.Own(std::move(asset)));
  }
  config.WorldConfigs.insert(config.WorldConfigs.begin(), &config.Own(std::move(world)));
  GlobalConfig::Install(std::move(shipped.value));
}

GameHarness::Settings BenchSettings(const std::optional<BenchGame::Drawing>& drawing) {
  GameHarness::Settings settings;
  settings.level = LevelNumber{1, BenchGame::kFullGridLevel + 1};
  if (drawing) {
    settings.draws = true;
    settings.width = drawing->width;
    settings.height = drawing->height;
  }
  return settings;
}

}  // namespace

BenchGame::BenchGame(std::optional<Drawing> drawing) {
  Log::SetEchoToStderr(false);
  InstallBenchContent();
  _harness = std::make_unique<GameHarness>(BenchSettings(drawing));
}

BenchGame::~BenchGame() {
  _harness.reset();
  GlobalConfig::Install(nullptr);
}

Scene& BenchGame::GetScene() const { return _harness->scene(); }
FrameLoop& BenchGame::Loop() const { return _harness->application().loop(); }
MatchService& BenchGame::Match() const { return _harness->match(); }
BallSystem& BenchGame::Balls() const { return *_harness->play.balls; }
UIBlockAreaFitter& BenchGame::Panel() const { return *_harness->play.blocks->blockAreaFitter(); }
VFXPool& BenchGame::Effects() const { return *Panel().VFXPool; }
PowerUpSystem& BenchGame::PowerUps() const { return *_harness->play.powerUps; }

int BenchGame::EffectsRunning() const {
  int running = 0;
  for (const Transform* effect : Effects().Parent->children())
    running += effect->gameObject().activeSelf() ? 1 : 0;
  return running;
}

PlayArea BenchGame::Area() const {
  PlayArea area;
  area.left = CameraLimits::WorldLeftAnchor();
  area.right = CameraLimits::WorldRightAnchor();
  area.paddleY = _harness->play.paddle->transform().position().y;
  area.gridBottom = Panel().rectTransform().GetWorldCorners()[0].y;
  area.deadZoneY = DeadZone::FindIn(GetScene())->position().y;
  return area;
}

void BenchGame::SettleLayout() const {
  // A ray syncs the colliders moved since the last step and sorts new blocks into the grid.
  PhysicsWorld::In(GetScene()).Raycast({0.f, 0.f}, {0.f, 1.f}, 0.f, Physics2D::kAllLayers);
}

float BenchGame::PaddleX() const { return _harness->play.paddle->transform().position().x; }

float BenchGame::PaddleInputFor(float x) const {
  const float size = _harness->play.paddle->PaddleSize;
  const float low = CameraLimits::WorldLeftAnchor() + size;
  const float high = CameraLimits::WorldRightAnchor() - size;
  return std::clamp((x - low) / (high - low), 0.f, 1.f);
}

}  // namespace vellomar
