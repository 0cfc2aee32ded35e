// Time per operation of the framework's hot paths.
#include <benchmark/benchmark.h>

#include <vector>

#include "frame_budget.h"
#include "framework/core/high_speed_array.h"
#include "framework/core/log.h"
#include "framework/core/service_provider.h"
#include "framework/core/signal.h"
#include "framework/scene/template_pool.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace vellomar {
namespace {

class LookedUp : public IService {
 public:
  void Preprocess() override {}
  void Postprocess() override {}
  int value = 1;
};

// GetService after the first call: one load of the type's slot.
void BM_GetServiceAfterFirstCall(benchmark::State& state) {
  // Made before the timed loop so the first call's work isn't measured.
  ServiceProvider::GetService<LookedUp>();
  for (auto _ : state) {
    LookedUp* service = ServiceProvider::GetService<LookedUp>();
    benchmark::DoNotOptimize(service);
  }
  ServiceProvider::Shutdown();
  // The counter works out as time per iteration divided by the frame budget: 1 microsecond against
  // 16667 gives about 0.00006.
  state.counters["frame_share"] = BudgetShareCounter(state);
}
BENCHMARK(BM_GetServiceAfterFirstCall)->UseRealTime();

// A target whose handler does almost nothing, so the measured time is mainly the signal's own
// dispatch.
struct Counter {
  int64_t hits = 0;
  void Hit() { ++hits; }
};

void BM_InvokeEmptySignal(benchmark::State& state) {
  Signal<> signal;
  for (auto _ : state) {
    signal.Invoke();
    // Makes the compiler treat memory as read and changed here, so it can't carry the signal's
    // state in registers from one iteration to the next.
    benchmark::ClobberMemory();
  }
  state.counters["frame_share"] = BudgetShareCounter(state);
}
BENCHMARK(BM_InvokeEmptySignal)->UseRealTime();

// `range(0)` handlers on distinct targets.
void BM_InvokeSignal(benchmark::State& state) {
  // Sized in full before registration and never resized, because growing would move the targets
  // the handlers are bound to. Declared before the signal, it also outlives it.
  std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
  Signal<> signal;
  for (Counter& counter : counters) signal.Register<&Counter::Hit>(counter);
  for (auto _ : state) {
    signal.Invoke();
    benchmark::ClobberMemory();
  }
  // Counts handler calls rather than invocations: with Arg(8), each iteration adds 8 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["frame_share"] = BudgetShareCounter(state);
}
BENCHMARK(BM_InvokeSignal)->UseRealTime()->Arg(8);

// One Add and one RemoveAt (move-last) per iteration, in an array kept at `range(0)` elements.
void BM_HighSpeedArrayAddRemove(benchmark::State& state) {
  const auto size = static_cast<int32_t>(state.range(0));
  // The spare slot holds the element added before one is removed: at 64 elements the array briefly
  // reaches 65, within its capacity, so growth stays out of the timing.
  HighSpeedArray<int*> array(size + 1);
  std::vector<int> values(static_cast<std::size_t>(size) + 1);
  for (int32_t i = 0; i < size; ++i) array.Add(&values[static_cast<std::size_t>(i)]);
  int32_t at = 0;
  for (auto _ : state) {
    array.Add(&values.back());
    array.RemoveAt(at);
    // Steps through the removal positions instead of hitting one repeatedly. As 7 shares no factor
    // with 64 or 4096, every index below the size comes up: for 64 it goes 0, 7, up to 63, then 6.
    // The size must not be zero.
    at = (at + 7) % size;
    benchmark::DoNotOptimize(array[0]);
  }
  // The add and the removal count as separate items.
  state.SetItemsProcessed(state.iterations() * 2);
  state.counters["frame_share"] = BudgetShareCounter(state);
}
BENCHMARK(BM_HighSpeedArrayAddRemove)->UseRealTime()->Arg(64)->Arg(4096);

// Growth included: fill an array created with capacity 1 to `range(0)` elements.
void BM_HighSpeedArrayAddGrowing(benchmark::State& state) {
  const auto size = static_cast<int32_t>(state.range(0));
  int value = 0;
  for (auto _ : state) {
    // Built inside the loop so that every iteration starts from capacity 1 and pays for the growth
    // again, along with construction and destruction.
    HighSpeedArray<int*> array(1);
    for (int32_t i = 0; i < size; ++i) array.Add(&value);
    benchmark::DoNotOptimize(array[0]);
  }
  state.SetItemsProcessed(state.iterations() * size);
  state.counters["frame_share"] = BudgetShareCounter(state);
}
BENCHMARK(BM_HighSpeedArrayAddGrowing)->UseRealTime()->Arg(4096);

class Pooled : public Cloneable<Pooled> {};

// FastInstantiate of a released item and its FastDispose: activation and deactivation included.
void BM_PoolTakeAndRelease(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  Time::Reset();
  // Declared before the pool, so the scene is destroyed after it.
  Scene scene;
  TemplatePool<Pooled> pool;
  pool.Template = &scene.CreateObject("template").AddComponent<Pooled>();
  pool.Template->gameObject().SetActive(false);
  std::vector<Pooled*> warm;
  // All 64 are taken before any is released, so the pool can't serve them by reusing one item. The
  // timed loop holds one at a time and so always finds a released item waiting.
  for (int i = 0; i < 64; ++i) warm.push_back(pool.FastInstantiate());
  for (Pooled* item : warm) pool.FastDispose(*item);
  for (auto _ : state) {
    Pooled* item = pool.FastInstantiate();
    pool.FastDispose(*item);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["frame_share"] = BudgetShareCounter(state);
}
BENCHMARK(BM_PoolTakeAndRelease)->UseRealTime();

}  // namespace
}  // namespace vellomar
