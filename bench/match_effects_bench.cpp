// What the break effects cost: the frame in which a chain clearing the whole grid takes one
// effect per block, and a frame with many effects running. Allocations are counted after a first
// pass has let the pool grow to the most effects in use at once; they must stay at zero.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "framework/core/log.h"
#include "game/match/vfx_entity.h"
#include "game/match/vfx_pool.h"
#include "platform/render/particle_system.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"
#include "support/allocation_count.h"

namespace vellomar {
namespace {

constexpr int kGridBlocks = 1936;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// A scene with the effect pool as the block panel holds it, warmed the same way.
struct EffectsHarness {
  explicit EffectsHarness(float duration) {
    Log::SetEchoToStderr(false);
    Time::Reset();
    GameObject& effect = scene.CreateObject("Effect");
    effect.SetActive(false);
    ParticleSystem& particles = effect.AddComponent<ParticleSystem>();
    particles.main.duration = duration;
    particles.main.startLifetime = duration;
    VFXEntity& entity = effect.AddComponent<VFXEntity>();
    entity.ParticleSystem = &particles;
    pool.Template = &entity;
    pool.Parent = &scene.CreateObject("Effects").transform();
    Take(VFXPool::kWarmCount);
    for (VFXEntity* taken : taken) pool.FastDispose(*taken);
  }
  ~EffectsHarness() { scene.DestroyAll(); }

  // One effect per block of a full grid, placed where the blocks stand.
  void Take(int count) {
    taken.clear();
    for (int i = 0; i < count; ++i) {
      VFXEntity* effect = pool.FastInstantiate();
      effect->transform().SetPosition(
          {static_cast<float>(i % 44) * 0.2f, static_cast<float>(i / 44) * 0.2f, 0.f});
      effect->Pool = &pool;
      if (static_cast<int>(taken.size()) < VFXPool::kWarmCount) taken.push_back(effect);
    }
  }
  // Frames until every effect has gone back.
  void RunOut() {
    while (pool.Available() < peak) loop.RunFrames(1);
  }

  Scene scene;
  FrameLoop loop{scene};
  VFXPool pool;
  int peak = kGridBlocks;
  std::vector<VFXEntity*> taken;
};

// Times the frames itself, so the share of the budget leaves out what the timer is paused for.
class FrameMeter {
 public:
  void Begin() {
    _allocationsBefore = AllocationCount::Now();
    _start = std::chrono::steady_clock::now();
  }
  void End() {
    _seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    _allocations += AllocationCount::Now() - _allocationsBefore;
  }
  void Report(benchmark::State& state) const {
    const double frameMs = 1e3 * _seconds / static_cast<double>(state.iterations());
    state.counters["budget_%"] = 100.0 * frameMs / kFrameBudgetMs;
    state.counters["allocations"] = static_cast<double>(_allocations);
  }

 private:
  std::chrono::steady_clock::time_point _start;
  double _seconds = 0.0;
  int64_t _allocationsBefore = 0;
  int64_t _allocations = 0;
};

// The frame of a chain that clears the grid: 1936 effects taken and played, then the frame runs.
void BM_WholeGridChainEffectsFrame(benchmark::State& state) {
  EffectsHarness h(0.5f);
  h.taken.reserve(VFXPool::kWarmCount);
  // First pass: the pool grows from the 512 warmed to the 1936 of the chain.
  h.Take(kGridBlocks);
  h.loop.RunFrames(1);
  h.RunOut();
  FrameMeter meter;
  for (auto _ : state) {
    meter.Begin();
    h.Take(kGridBlocks);
    h.loop.RunFrames(1);
    meter.End();
    state.PauseTiming();
    h.RunOut();
    state.ResumeTiming();
  }
  meter.Report(state);
}
BENCHMARK(BM_WholeGridChainEffectsFrame)->Unit(benchmark::kMicrosecond);

// A frame with `range(0)` effects running (long enough that none goes back meanwhile).
void BM_FrameWithEffectsRunning(benchmark::State& state) {
  EffectsHarness h(1e6f);
  const auto count = static_cast<int>(state.range(0));
  h.Take(count);
  h.loop.RunFrames(2);
  FrameMeter meter;
  for (auto _ : state) {
    meter.Begin();
    h.loop.RunFrames(1);
    meter.End();
  }
  meter.Report(state);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithEffectsRunning)->Arg(512)->Arg(kGridBlocks)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vellomar
