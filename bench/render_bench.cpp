// Drawing a full frame to the software target: 4096 balls over a full 44 × 44 grid of
// blocks, portrait 540 × 960. Reports milliseconds per frame.
#include <benchmark/benchmark.h>

#include "framework/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/generated_sprites.h"
#include "platform/render/render_system.h"
#include "platform/render/software_renderer.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/time/random.h"

namespace vellomar {
namespace {

constexpr int kGridSide = 44;
constexpr float kWorldWidth = 11.25f;  // what a 540 × 960 screen shows at an orthographic size of 10

// A fixed scene of blocks and balls, built once and then drawn repeatedly. The member order
// matters: the renderer is constructed from the atlas, so the atlas has to be declared before it.
struct Frame {
  explicit Frame(int balls) {
    Log::SetEchoToStderr(false);
    AddGeneratedSprites(atlas);
    RenderSystem::Install(scene, renderer, atlas);
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0.f, 0.f, -10.f});
    cameraObject.AddComponent<Camera>();

    const Sprite block = atlas.Find(GeneratedSprites::kBlock);
    // 11.25 / 44 is about 0.256, so the columns span the whole width, and the square cells take
    // the grid from y = 9 down to -2.25.
    const float cell = kWorldWidth / kGridSide;
    for (int row = 0; row < kGridSide; ++row) {
      for (int column = 0; column < kGridSide; ++column) {
        GameObject& object = scene.CreateObject("Block");
        object.transform().SetPosition(
            {-kWorldWidth * 0.5f + (column + 0.5f) * cell, 9.f - (row + 0.5f) * cell, 0.f});
        object.transform().SetLocalScale({cell, cell, 1.f});
        auto& sprite = object.AddComponent<SpriteRenderer>();
        sprite.sprite = block;
        // The products run left to right in float; grouping column / kGridSide first would divide
        // integers and give 0 for every column.
        sprite.color = Color{0.3f + 0.7f * column / kGridSide, 0.4f, 1.f - 0.7f * row / kGridSide, 1.f};
      }
    }
    const Sprite ball = atlas.Find(GeneratedSprites::kBall);
    // Seeded before the first Range call, so the balls land in the same places for a given count.
    Random::Seed(7);
    for (int i = 0; i < balls; ++i) {
      GameObject& object = scene.CreateObject("Ball");
      object.transform().SetPosition({Random::Range(-5.5f, 5.5f), Random::Range(-9.5f, 9.5f), 0.f});
      object.transform().SetLocalScale({0.3f, 0.3f, 1.f});
      auto& sprite = object.AddComponent<SpriteRenderer>();
      sprite.sprite = ball;
      sprite.sortingOrder = 1;
    }
  }
  // The objects go while the renderer and the atlas still exist, since members are destroyed only
  // after this body has run.
  ~Frame() { scene.DestroyAll(); }

  SpriteAtlas atlas;
  SoftwareRenderer renderer{atlas, 540, 960};
  Scene scene;
};

void BM_DrawFrameSoftware(benchmark::State& state) {
  // Built outside the loop, so creating the objects is not timed and each iteration draws the same
  // unmoving scene.
  Frame frame(static_cast<int>(state.range(0)));
  RenderSystem& system = *frame.scene.GetSystem<RenderSystem>();
  for (auto _ : state) {
    system.DrawFrame();
    benchmark::DoNotOptimize(frame.renderer.PixelAt(270, 480));
  }
  state.counters["sprites"] = static_cast<double>(system.drawableCount());
  state.counters["batches"] = frame.renderer.batchesThisFrame();
}
// With 0 balls the 1936 blocks are drawn alone, a baseline to subtract from the other two counts.
BENCHMARK(BM_DrawFrameSoftware)->Arg(0)->Arg(512)->Arg(4096)->Unit(benchmark::kMillisecond);

// The renderer alone, without the scene walk: what the batch and the rasteriser cost.
void BM_RendererOnly(benchmark::State& state) {
  SpriteAtlas atlas;
  AddGeneratedSprites(atlas);
  SoftwareRenderer renderer(atlas, 540, 960);
  const Sprite ball = atlas.Find(GeneratedSprites::kBall);
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    renderer.BeginFrame(Color::Black());
    for (int i = 0; i < count; ++i) {
      // 37 shares no factor with 540, nor 91 with 960, so positions spread over the target and
      // repeat only after 8640 sprites; the 4096 here all differ. Sprite 15, for example, lands at
      // 555 % 540 = 15 and 1365 % 960 = 405.
      renderer.DrawSprite(ball, {static_cast<float>((i * 37) % 540), static_cast<float>((i * 91) % 960)},
                          {14.f, 14.f}, 0.f, Color::White());
    }
    renderer.EndFrame();
  }
}
BENCHMARK(BM_RendererOnly)->Arg(4096)->Unit(benchmark::kMillisecond);

// What break effects ask of the renderer: thousands of small, tinted, fading particles.
void BM_Particles(benchmark::State& state) {
  SpriteAtlas atlas;
  AddGeneratedSprites(atlas);
  SoftwareRenderer renderer(atlas, 540, 960, 1);  // one thread: the rasteriser's own cost
  const Sprite particle = atlas.Find(GeneratedSprites::kParticle);
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    renderer.BeginFrame(Color::Black());
    for (int i = 0; i < count; ++i) {
      // Sizes run from 5 to 10 and alpha from 0 to 0.9, so one particle in ten is fully
      // transparent. Past 8640 particles the positions start again with the same sizes and alphas,
      // as 8640 is a multiple of both 6 and 10, so at 20000 identical particles lie on top of each
      // other.
      const float size = 5.f + static_cast<float>(i % 6);
      renderer.DrawSprite(particle, {static_cast<float>((i * 37) % 540), static_cast<float>((i * 91) % 960)},
                          {size, size}, 0.f, Color{1.f, 0.85f, 0.55f, static_cast<float>(i % 10) / 10.f});
    }
    renderer.EndFrame();
  }
}
BENCHMARK(BM_Particles)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vellomar
