// The blocks of a full 44 x 44 grid: laying a level out from the warm pool, and the one shot
// whose chain clears the whole grid (1936 blocks broken, reported to the real match service and
// returned to the pool). Allocations are counted over the timed part once the pools are warm.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "framework/core/log.h"
#include "framework/core/service_provider.h"
#include "framework/scene/event_service.h"
#include "game/config/global_config.h"
#include "game/config/level_asset.h"
#include "game/config/world_config.h"
#include "game/match/ball_system.h"
#include "game/match/block_entity.h"
#include "game/match/match_service.h"
#include "game/match/ui_block_area_fitter.h"
#include "game/match/ui_collider.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/storage.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "support/allocation_count.h"
#include "support/scripted_ads_sdk.h"

namespace vellomar {
namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// Row 0: a row block, then column blocks; row 1 holds a column block reached through a row block
// of column 1. Breaking (0, 0) clears every cell. The rest is ordinary blocks.
void WholeGridChain(LevelEntity& level) {
  for (int x = 0; x < 44; ++x)
    for (int y = 0; y < 44; ++y) level.SetBlock(ElementType::Default, x, y);
  const auto set = [&level](int x, int rowFromTop, ElementType type) {
    level.SetBlock(type, x, 43 - rowFromTop);
  };
  set(0, 0, ElementType::HorizontalLineExplosion);
  for (int x = 1; x < 44; ++x) set(x, 0, ElementType::VerticalLineExplosion);
  set(1, 1, ElementType::HorizontalLineExplosion);
  set(0, 1, ElementType::VerticalLineExplosion);
}

class BlockScene {
 public:
  BlockScene() {
    Log::SetEchoToStderr(false);
    Storage::Install(std::make_unique<MemoryStore>());
    Ads::Install(std::make_unique<ScriptedAdsSdk>());
    Time::Reset();
    Screen::SetSize(1080, 1920);
    auto config = std::make_unique<GlobalConfig>();
    auto world = std::make_unique<WorldConfig>();
    auto asset = std::make_unique<LevelAsset>();
    WholeGridChain(asset->Level());
    level = &asset->Level();
    world->Levels.push_back(&config->Own(std::move(asset)));
    config->WorldConfigs.push_back(&config->Own(std::move(world)));
    GlobalConfig::Install(std::move(config));
    ServiceProvider::GetService<EventService>();

    GameObject& ballHolder = scene.CreateObject("BallSystem");
    ballHolder.SetActive(false);
    ballHolder.AddComponent<BallSystem>();
    ballHolder.SetActive(true);

    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0.f, 0.f, -10.f});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = 5.f;
    GameObject& root = scene.CreateObjectWith<RectTransform>("Canvas");
    root.AddComponent<Canvas>().SetWorldCamera(&camera);

    GameObject& panelObject = scene.CreateObjectWith<RectTransform>("Blocks", &root.transform());
    panelObject.SetActive(false);
    auto& rect = static_cast<RectTransform&>(panelObject.transform());
    rect.SetSizeDelta({1000.f, 1000.f});
    GameObject& block = scene.CreateObjectWith<RectTransform>("Block", &rect);
    block.AddComponent<Image>().SetMaterial(std::make_shared<Material>("BlockGradient"));
    block.AddComponent<BoxCollider2D>();
    block.AddComponent<UICollider>();
    BlockEntity& entity = block.AddComponent<BlockEntity>();
    panel = &panelObject.AddComponent<UIBlockAreaFitter>();
    panel->BlockPool.Template = &entity;
    panelObject.SetActive(true);
    match = ServiceProvider::GetService<MatchService>();
    match->LoadMatch(0, 0);
    panel->Load(*level);
    loop.RunFrames(1);
  }
  ~BlockScene() {
    scene.DestroyAll();
    ServiceProvider::Shutdown();
    GlobalConfig::Install(nullptr);
    Ads::Install(nullptr);
    Storage::Reset();
    Time::Reset();
    Screen::Reset();
  }

  void Shoot() { panel->GetBlockAt({0, 0})->DestroyBlock(); }

  Scene scene;
  FrameLoop loop{scene};
  LevelEntity* level = nullptr;
  UIBlockAreaFitter* panel = nullptr;
  MatchService* match = nullptr;
};

void ReportBudget(benchmark::State& state, double totalSeconds, int64_t allocations) {
  const double ms = totalSeconds * 1000.0 / static_cast<double>(state.iterations());
  state.counters["budget_%"] = 100.0 * ms / kFrameBudgetMs;
  state.counters["allocs"] = static_cast<double>(allocations);
}

// The shot and its whole-grid chain; each iteration lays the grid out again untimed.
void BM_WholeGridChain(benchmark::State& state) {
  BlockScene blocks;
  blocks.Shoot();  // once, so every pool has grown to what the case needs
  int64_t allocations = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    blocks.panel->Load(*blocks.level);
    const int64_t before = AllocationCount::Now();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    blocks.Shoot();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    allocations += AllocationCount::Now() - before;
    if (blocks.panel->HasActiveBlocks()) state.SkipWithError("the chain left blocks standing");
    state.ResumeTiming();
  }
  ReportBudget(state, seconds, allocations);
}
BENCHMARK(BM_WholeGridChain)->Unit(benchmark::kMillisecond);

// Laying the full grid out from the warm pool (a match load, not a play frame).
void BM_LoadFullGrid(benchmark::State& state) {
  BlockScene blocks;
  for (auto _ : state) blocks.panel->Load(*blocks.level);
  state.SetItemsProcessed(state.iterations() * UIBlockAreaFitter::LEVEL_COUNT);
}
BENCHMARK(BM_LoadFullGrid)->Unit(benchmark::kMillisecond);

// A play frame with the full grid standing and nothing breaking: the blocks' per-frame share
// (colliders' timers, the completion check).
void BM_FrameWithFullGrid(benchmark::State& state) {
  BlockScene blocks;
  blocks.loop.RunFrames(2);
  const int64_t before = AllocationCount::Now();
  for (auto _ : state) blocks.loop.RunFrames(1);
  state.counters["allocs"] = static_cast<double>(AllocationCount::Now() - before);
}
BENCHMARK(BM_FrameWithFullGrid)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vellomar
