// Drawing one frame of a real match in the window-less software target at the program's window
// size (540 x 960): the play scene the program builds, 4096 balls in play among the full
// 44 x 44 grid, the HUD over it and the break effects of the blocks the balls break.
//
//   BM_DrawMatchFrame/balls:N/grid:G/threads:T  the game advances one frame (not timed: balls
//     move, blocks break, effects play, the grid is laid out again once a quarter of it is gone),
//     then the frame is drawn (timed). `frame_share`: the drawing's share of the 16.67 ms frame
//     budget. After the timed frames, as many again are drawn with the renderer's stage timer on,
//     which gives each stage's share (`share_<stage>`): clearing, world sprites (balls, paddle),
//     effects (particles, the aiming guide), UI images (the blocks are images of the canvas, the
//     HUD's buttons), text, present. The timer draws each stage before the next begins, so the
//     shares add up to the profiled frame (`profiled_share`); with one thread that is about the
//     untimed frame, with several each stage waits for its threads.
//     grid:1  the full grid stands (indestructible but for its bottom four rows, laid out again
//             as they break); grid:0  every block breaks when hit: the heaviest effects.
//     threads:0  the software target's threads as the machine gives them (at most four);
//     threads:1  one thread draws.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <string>

#include "bench_game.h"
#include "bench_smoke.h"
#include "game/match/ball_system.h"
#include "game/match/match_service.h"
#include "game/match/ui_block_area_fitter.h"
#include "platform/render/draw_profile.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/software_renderer.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"

namespace vellomar {
namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
// The grid is laid out again once fewer than this share of its blocks stand.
constexpr float kRelayShare = 0.75f;

// A match kept at `balls` balls in play among the full grid, drawn only when asked.
class DrawnMatch {
 public:
  DrawnMatch(int balls, int level) : _balls(balls), _system(*_play.GetScene().GetSystem<RenderSystem>()) {
    _system.SetDrawing(false);
    _play.Match().LoadMatch(0, level);
    _play.Match().DispatchInputSubmit(0.5f);
    const PlayArea area = _play.Area();
    _x = std::uniform_real_distribution<float>(area.left + 0.2f, area.right - 0.2f);
    _y = std::uniform_real_distribution<float>(area.paddleY + 0.5f, area.gridBottom - 0.2f);
  }

  // One frame of play, not drawn.
  void Advance() {
    MatchService& match = _play.Match();
    if (match.MatchState() == MatchState::WAITING) match.DispatchInputSubmit(0.5f);
    while (_play.Balls().BallsInPlay() < _balls) {
      const float angle = _angle(_random);
      match.CreateBall({_x(_random), _y(_random), 0.f}, {std::cos(angle), std::sin(angle), 0.f}, 9.f, 0.f);
    }
    UIBlockAreaFitter& panel = _play.Panel();
    if (static_cast<float>(panel.StandingBlocks()) <
        kRelayShare * static_cast<float>(panel.MaxNumberOfBlocksCreated))
      panel.Load(*match.CurrentLevel());
    _play.Loop().RunFrames(1);
  }

  // Draws the frame; its wall seconds.
  double Draw() {
    const auto start = std::chrono::steady_clock::now();
    _system.DrawFrame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  RenderSystem& system() const { return _system; }
  int BallsInPlay() const { return _play.Balls().BallsInPlay(); }
  int BlocksStanding() const { return _play.Panel().StandingBlocks(); }
  int Effects() const { return _play.EffectsRunning(); }

 private:
  BenchGame _play{BenchGame::Drawing{}};
  int _balls;
  RenderSystem& _system;
  std::mt19937 _random{11};
  std::uniform_real_distribution<float> _x, _y;
  std::uniform_real_distribution<float> _angle{0.3f, 2.84f};  // upwards, never flat
};

void BM_DrawMatchFrame(benchmark::State& state) {
  DrawnMatch match(static_cast<int>(state.range(0)),
                   state.range(1) == 0 ? BenchGame::kFullGridLevel : BenchGame::kStandingGridLevel);
  auto* software = dynamic_cast<SoftwareRenderer*>(&match.system().renderer());
  if (software == nullptr) {
    state.SkipWithError("the game does not draw into the software target");
    return;
  }
  software->SetThreads(static_cast<int>(state.range(2)));
  state.counters["threads"] = software->threads();
  const int warmFrames = BenchSmoke() ? 5 : 120;
  for (int frame = 0; frame < warmFrames; ++frame) {
    match.Advance();
    match.Draw();
  }
  double seconds = 0.0;
  double balls = 0.0, blocks = 0.0, effects = 0.0;
  for (auto _ : state) {
    match.Advance();
    const double frame = match.Draw();
    state.SetIterationTime(frame);
    seconds += frame;
    balls += match.BallsInPlay();
    blocks += match.BlocksStanding();
    effects += match.Effects();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["frame_share"] = seconds / frames / kFrameBudgetSeconds;
  state.counters["frame_ms"] = 1e3 * seconds / frames;
  state.counters["balls"] = balls / frames;
  state.counters["blocks"] = blocks / frames;
  state.counters["effects"] = effects / frames;
  state.counters["batches"] = software->batchesThisFrame();

  DrawProfile profile;
  Renderer& renderer = match.system().renderer();
  renderer.SetProfile(&profile);
  const int profiledFrames = BenchSmoke() ? 2 : std::max<int>(30, static_cast<int>(state.iterations()));
  for (int frame = 0; frame < profiledFrames; ++frame) {
    match.Advance();
    match.Draw();
  }
  renderer.SetProfile(nullptr);
  const double profiled = static_cast<double>(profile.frames) * kFrameBudgetSeconds;
  for (int stage = 0; stage < kDrawStageCount; ++stage) {
    const auto which = static_cast<DrawStage>(stage);
    state.counters["share_" + std::string(DrawStageName(which))] = profile.Of(which) / profiled;
  }
  state.counters["profiled_share"] = profile.Total() / profiled;
}
BENCHMARK(BM_DrawMatchFrame)
    ->ArgNames({"balls", "grid", "threads"})
    ->Args({4096, 1, 0})
    ->Args({4096, 1, 1})
    ->Args({4096, 0, 0})
    ->Args({512, 1, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vellomar
