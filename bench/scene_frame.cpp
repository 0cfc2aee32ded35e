// Per-frame cost of the scene core with as many objects as a full match holds.
#include <benchmark/benchmark.h>

#include "frame_budget.h"
#include "framework/core/log.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace vellomar {
namespace {

class Mover : public Cloneable<Mover> {
 public:
  void Update() override {
    transform().SetLocalPosition(transform().localPosition() + Vec3{0.001f, 0.f, 0.f});
  }
};

// Takes no per-frame call, like most components of the UI and the blocks.
class Idle : public Cloneable<Idle> {};

// Frames of a scene with `range(0)` moving objects and four times as many idle ones.
void BM_FrameWithMovers(benchmark::State& state) {
  Time::Reset();
  Scene scene;
  FrameLoop loop(scene);
  Transform& field = scene.CreateObject("field").transform();
  for (int64_t i = 0; i < state.range(0); ++i) scene.CreateObject("ball", &field).AddComponent<Mover>();
  for (int64_t i = 0; i < 4 * state.range(0); ++i) scene.CreateObject("block", &field).AddComponent<Idle>();
  loop.RunFrames(2);
  for (auto _ : state) loop.RunFrames(1);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["frame_share"] = BudgetShareCounter(state);
}
BENCHMARK(BM_FrameWithMovers)->UseRealTime()->Arg(1)->Arg(512)->Arg(4096)->Arg(12288);

// A pool's steady state: clone a small template, activate, deactivate, destroy.
void BM_InstantiateAndDestroy(benchmark::State& state) {
  Time::Reset();
  Scene scene;
  FrameLoop loop(scene);
  GameObject& original = scene.CreateObject("ball");
  original.AddComponent<Mover>();
  scene.CreateObject("visual", &original.transform()).AddComponent<Idle>();
  original.SetActive(false);
  for (auto _ : state) {
    GameObject& copy = scene.Instantiate(original);
    copy.SetActive(true);
    copy.SetActive(false);
    scene.Destroy(copy);
    scene.FlushDestroys();
  }
  state.counters["frame_share"] = BudgetShareCounter(state);
}
BENCHMARK(BM_InstantiateAndDestroy)->UseRealTime();

// Deactivating and reactivating pooled objects, as balls and power-ups are recycled.
void BM_ToggleActive(benchmark::State& state) {
  Time::Reset();
  Scene scene;
  FrameLoop loop(scene);
  std::vector<GameObject*> objects;
  for (int64_t i = 0; i < state.range(0); ++i) {
    objects.push_back(&scene.CreateObject("ball"));
    objects.back()->AddComponent<Mover>();
  }
  loop.RunFrames(1);
  for (auto _ : state) {
    for (GameObject* object : objects) object->SetActive(false);
    for (GameObject* object : objects) object->SetActive(true);
    loop.RunFrames(1);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["frame_share"] = BudgetShareCounter(state);
}
BENCHMARK(BM_ToggleActive)->UseRealTime()->Arg(4096);

}  // namespace
}  // namespace vellomar
