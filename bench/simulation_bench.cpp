// Simulation speed of the real game, headless, played by the autoplay bot of --autoplay: the
// program's own scene over the memory store, the shipped levels from the first one on, one frame
// of 1/60 s per iteration. The case's number of balls is the ball system's limit (so the bot's
// splits and thrown balls never go past it), and with more than one, balls are added above the
// paddle while the match is in play until that many fly (the bot follows them as it follows its
// own). The figure is simulated seconds per wall-clock second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "bench_smoke.h"
#include "framework/core/log.h"
#include "support/game_harness.h"

namespace {

using namespace vellomar;

constexpr double kStepSeconds = 1.0 / 60.0;

GameHarness::Settings AutoplaySettings() {
  GameHarness::Settings settings;
  settings.autoplay = true;
  settings.width = Options::kDefaultWidth;
  settings.height = Options::kDefaultHeight;
  return settings;
}

void TopUp(GameHarness& game, int balls, std::mt19937& random) {
  MatchService& match = game.match();
  if (match.MatchState() != MatchState::PLAYING) return;
  std::uniform_real_distribution<float> angle(0.6f, 2.54f);  // upwards
  const Vec3 paddle = game.play.paddle->transform().position();
  while (game.play.balls->BallsInPlay() < balls) {
    const float a = angle(random);
    match.CreateBall({paddle.x, paddle.y + 0.4f, 0.f}, {std::cos(a), std::sin(a), 0.f}, 8.f, 0.f);
  }
}

void BM_AutoplaySimulation(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  const int balls = static_cast<int>(state.range(0));
  GameHarness game(AutoplaySettings());
  game.play.balls->MaxNumberOfBalls = balls;
  std::mt19937 random(5);
  const int warmFrames = BenchSmoke() ? 10 : 600;
  for (int i = 0; i < warmFrames; ++i) {
    if (balls > 1) TopUp(game, balls, random);
    game.Frames(1);
  }
  int64_t ballFrames = 0;
  for (auto _ : state) {
    if (balls > 1) TopUp(game, balls, random);
    game.Frames(1);
    ballFrames += game.play.balls->BallsInPlay();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["sim_s_per_wall_s"] = benchmark::Counter(frames * kStepSeconds, benchmark::Counter::kIsRate);
  state.counters["balls_mean"] = static_cast<double>(ballFrames) / frames;
}

}  // namespace

BENCHMARK(BM_AutoplaySimulation)->Arg(1)->Arg(5)->Arg(20)->UseRealTime()->Unit(benchmark::kMicrosecond);
