// Peak resident memory of the real game, headless, with 4096 balls in play among the full 44 x 44
// grid: a fresh process (this program) builds the program's own scene over the memory store,
// starts the full-grid level, keeps 4096 balls in play for ten seconds of play (blocks breaking,
// the grid laid out again when half is gone), then reads its own VmHWM from /proc/self/status.
// Prints one JSON line.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "bench_game.h"
#include "bench_smoke.h"
#include "game/match/ball_system.h"
#include "game/match/match_service.h"
#include "game/match/ui_block_area_fitter.h"
#include "platform/scene/frame_loop.h"

namespace {

using namespace vellomar;

constexpr int kBalls = 4096;
constexpr double kLimitMegabytes = 120.0;

// A field of /proc/self/status in megabytes ("VmHWM", "VmRSS"); -1 when missing.
double StatusMegabytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) != 0) continue;
    return std::stod(line.substr(field.size() + 1)) / 1024.0;  // the kernel writes kB
  }
  return -1.0;
}

}  // namespace

int main() {
  const int frames = BenchSmoke() ? 30 : 600;
  const double beforeGame = StatusMegabytes("VmHWM");
  BenchGame play;
  const double gameBuilt = StatusMegabytes("VmHWM");
  MatchService& match = play.Match();
  match.LoadMatch(0, BenchGame::kFullGridLevel);
  match.DispatchInputSubmit(0.5f);
  // The grid is laid out in the frame after the load: only then does it say where it lies.
  play.Loop().RunFrames(1);
  const PlayArea area = play.Area();
  std::mt19937 random(11);
  std::uniform_real_distribution<float> x(area.left + 0.2f, area.right - 0.2f);
  std::uniform_real_distribution<float> y(area.paddleY + 0.5f, area.gridBottom - 0.2f);
  std::uniform_real_distribution<float> angle(0.3f, 2.84f);  // upwards, away from the walls
  long ballFrames = 0;
  int fewest = kBalls;
  for (int frame = 0; frame < frames; ++frame) {
    if (match.MatchState() == MatchState::WAITING) match.DispatchInputSubmit(0.5f);
    while (play.Balls().BallsInPlay() < kBalls) {
      const float a = angle(random);
      match.CreateBall({x(random), y(random), 0.f}, {std::cos(a), std::sin(a), 0.f}, 8.f, 0.f);
    }
    UIBlockAreaFitter& panel = play.Panel();
    if (panel.StandingBlocks() * 2 < panel.MaxNumberOfBlocksCreated) panel.Load(*match.CurrentLevel());
    play.Loop().RunFrames(1);
    ballFrames += play.Balls().BallsInPlay();
    fewest = std::min(fewest, play.Balls().BallsInPlay());
  }
  const double peak = StatusMegabytes("VmHWM");
  std::printf(
      "{\"frames\": %d, \"balls_mean\": %.1f, \"balls_fewest_after_frame\": %d, \"before_game_mb\": %.1f, "
      "\"game_built_mb\": %.1f, \"peak_mb\": %.1f, \"peak_share\": %.4f}\n",
      frames, static_cast<double>(ballFrames) / frames, fewest, beforeGame, gameBuilt, peak,
      peak / kLimitMegabytes);
  return peak > 0.0 ? 0 : 1;
}
