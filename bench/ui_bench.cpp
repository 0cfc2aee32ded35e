/*
 * Times three costs of a canvas filled with 1936 block images: placing all the blocks again,
 * following a change of screen size, and sending a click to a button. Each case builds its own
 * BlockCanvas before the timed loop, so creating the objects is not measured. The two layout cases
 * read a block's position in each iteration, so layout work that waits for a read is timed as
 * well.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "frame_budget.h"
#include "framework/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_test_scene.h"

namespace vellomar {
namespace {

constexpr int kSide = 44;  // a level's grid

// A gameplay-like canvas: a block panel with 44 x 44 block images and a drag area over it.
struct BlockCanvas {
  // Declared first and so destroyed last: the pointers below refer to elements made through it.
  UiTestScene ui;
  RectTransform* panel = nullptr;
  std::vector<RectTransform*> blocks;

  BlockCanvas() {
    GameObject& panelObject = ui.Element("Blocks", {0.f, 200.f}, {1000.f, 1000.f});
    panel = static_cast<RectTransform*>(&panelObject.transform());
    for (int i = 0; i < kSide * kSide; ++i) {
      GameObject& block = ui.Element("Block", {0.f, 0.f}, {10.f, 10.f}, panel);
      block.AddComponent<Image>();
      blocks.push_back(static_cast<RectTransform*>(&block.transform()));
    }
    ui.MakeButton("Pause", {450.f, 850.f}, {120.f, 120.f});
  }

  // Places block (i, j), stored at i * 44 + j, as column i and row j from the anchor corner, with
  // y negative going down. At a cell of 1000 / 44, about 22.73, the first centre is (11.36,
  // -11.36) and the last (988.64, -988.64), which fills the 1000 x 1000 panel.
  void LayOut(float cell) {
    for (int i = 0; i < kSide; ++i) {
      for (int j = 0; j < kSide; ++j) {
        RectTransform& block = *blocks[static_cast<size_t>(i * kSide + j)];
        block.SetAnchors({0.f, 1.f}, {0.f, 1.f});
        block.SetSizeDelta({cell, cell});
        block.SetAnchoredPosition({(i + 0.5f) * cell, -(j + 0.5f) * cell});
      }
    }
  }
};

void BM_LayOutFullGrid(benchmark::State& state) {
  BlockCanvas canvas;
  float cell = 1000.f / kSide;
  for (auto _ : state) {
    cell = cell == 1000.f / kSide ? 900.f / kSide : 1000.f / kSide;  // a real change each time
    canvas.LayOut(cell);
    benchmark::DoNotOptimize(canvas.blocks.back()->localPosition());
  }
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
  state.counters["frame_share"] = BudgetShareCounter(state);
}
BENCHMARK(BM_LayOutFullGrid)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_ScreenChangeReLaysTheCanvas(benchmark::State& state) {
  BlockCanvas canvas;
  canvas.LayOut(1000.f / kSide);
  bool tall = false;
  for (auto _ : state) {
    tall = !tall;
    // The first iteration sets 2400 and later ones alternate, so the height differs from that of
    // the iteration before.
    Screen::SetSize(1080, tall ? 2400 : 1920);
    benchmark::DoNotOptimize(canvas.blocks.back()->position());
  }
  state.counters["frame_share"] = BudgetShareCounter(state);
}
BENCHMARK(BM_ScreenChangeReLaysTheCanvas)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_ClickOverFullGrid(benchmark::State& state) {
  BlockCanvas canvas;
  canvas.LayOut(1000.f / kSide);
  // The centre given to the Pause button, converted once outside the loop. Press and release use
  // the same point, so each iteration is one whole click.
  const Vec2 pause = canvas.ui.ScreenOf({450.f, 850.f});
  for (auto _ : state) {
    canvas.ui.events->PointerDown(pause);
    canvas.ui.events->PointerUp(pause);
  }
  state.counters["frame_share"] = BudgetShareCounter(state);
}
BENCHMARK(BM_ClickOverFullGrid)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vellomar
