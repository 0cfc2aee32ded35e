// What the screens and sounds cost per frame: polling panels, following music packs, and
// playing a sound by name on the silent backend.

#include <benchmark/benchmark.h>

#include <string>

#include "audio/audio_pack.h"
#include "audio/audio_service.h"
#include "audio/bgm_pack.h"
#include "frame_budget.h"
#include "framework/core/log.h"
#include "framework/scene/event_service.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"
#include "ui_states/ui_canvas.h"
#include "ui_states/ui_panel.h"
#include "ui_states/ui_state_service.h"

namespace vellomar {
namespace {

// The member order matters: loop is built on scene, so it must be declared after it, which also
// destroys it first.
struct Harness {
  Harness() {
    Log::SetEchoToStderr(false);
    Time::Reset();
    ServiceProvider::GetService<EventService>();
  }
  // Objects go before the services, so a component that reaches for a service while being
  // destroyed can still find it.
  ~Harness() {
    scene.DestroyAll();
    ServiceProvider::Shutdown();
  }
  Scene scene;
  FrameLoop loop{scene};
};

// One frame with `range(0)` panels over 20 states in one layer, switching screens every frame.
void BM_FrameWithPanels(benchmark::State& state) {
  Harness h;
  const auto panels = static_cast<int>(state.range(0));
  for (int i = 0; i < panels; ++i) {
    UIPanel& panel = h.scene.CreateObject("Panel" + std::to_string(i)).AddComponent<UIPanel>();
    // With 100 panels each state has five; with 10, State10 to State19 have none, so half of the
    // switches lead to a screen without panels.
    panel.ActiveStates = {UIStateAsset("State" + std::to_string(i % 20))};
  }
  GameObject& canvasObject = h.scene.CreateObject("Canvas");
  // The canvas is inactive while its component is added and its states are filled in, so it is
  // activated with the complete list.
  canvasObject.SetActive(false);
  UICanvas& canvas = canvasObject.AddComponent<UICanvas>();
  StatePreview layer{"Screens", 0, {}};
  for (int i = 0; i < 20; ++i) layer.States.emplace_back("State" + std::to_string(i));
  canvas.LayeredStates = {layer};
  canvasObject.SetActive(true);
  UIStateService& states = *ServiceProvider::GetService<UIStateService>();
  int frame = 0;
  for (auto _ : state) {
    // Cycles through State0 to State19 and back to State0, so consecutive frames ask for different
    // states. The names match those given to the panels above.
    states.SetState(layer.States[static_cast<size_t>(frame++ % 20)], true);
    h.loop.RunFrames(1);
  }
  // Items are panels, not frames, which makes the rates for 10 and 100 panels comparable.
  state.SetItemsProcessed(state.iterations() * panels);
  state.counters["frame_share"] = BudgetShareCounter(state);
}
BENCHMARK(BM_FrameWithPanels)->UseRealTime()->Arg(10)->Arg(100);

// A frame with `range(0)` music packs following their entries, one of them fading.
void BM_FrameWithMusicPacks(benchmark::State& state) {
  Harness h;
  // One clip of 60,000 zero samples is shared by the sources of all packs, so more packs do not
  // mean more sample data.
  const auto clip = std::make_shared<const AudioClip>("m", 100, 1, std::vector<int16_t>(100 * 600, 0));
  for (int i = 0; i < state.range(0); ++i) {
    GameObject& object = h.scene.CreateObject("Music" + std::to_string(i));
    // Clip, name and layer are set before the object is activated, so the pack does not start with
    // an empty name or a source without its clip.
    object.SetActive(false);
    object.AddComponent<AudioSource>().SetClip(clip);
    BGMPack& pack = object.AddComponent<BGMPack>();
    pack.AudioName = AudioName("Music" + std::to_string(i));
    // The packs have names of their own but share layer 0.
    pack.Layer = 0;
    object.SetActive(true);
  }
  for (auto _ : state) h.loop.RunFrames(1);
  state.counters["frame_share"] = BudgetShareCounter(state);
}
BENCHMARK(BM_FrameWithMusicPacks)->UseRealTime()->Arg(2)->Arg(32);

// AudioService::Play2D among `range(0)` registered names.
void BM_Play2D(benchmark::State& state) {
  Harness h;
  const auto clip = std::make_shared<const AudioClip>("s", 100, 1, std::vector<int16_t>(10, 0));
  for (int i = 0; i < state.range(0); ++i) {
    GameObject& object = h.scene.CreateObject("Pack" + std::to_string(i));
    object.SetActive(false);
    object.AddComponent<AudioSource>().SetClip(clip);
    // Numbering starts at 0, so the Sound0 played below is registered for both sizes.
    object.AddComponent<AudioPack>().AudioName = AudioName("Sound" + std::to_string(i));
    object.SetActive(true);
  }
  AudioService& audio = *ServiceProvider::GetService<AudioService>();
  // Built once outside the loop, so making the name from a string is not part of the timing.
  const AudioName name("Sound0");
  // No frame runs between the plays, so the figure covers the calls alone, without the per-frame
  // work of the sources.
  for (auto _ : state) benchmark::DoNotOptimize(audio.Play2D(name));
  state.counters["frame_share"] = BudgetShareCounter(state);
}
BENCHMARK(BM_Play2D)->UseRealTime()->Arg(16)->Arg(256);

}  // namespace
}  // namespace vellomar
