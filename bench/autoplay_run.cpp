// The real program played by its own bot, headless: `vellomar --headless --autoplay --frames N`
// over a fresh data folder, from the splash through the menu into the levels, as level
// validation runs it. Timed from its start-up line (the first frame's end) to its exit, so
// start-up is left out; prints simulated seconds per wall-clock second as one JSON line.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_smoke.h"
#include "child_process.h"

int main() {
  const int frames = BenchSmoke() ? 600 : 36000;  // 10 s or 10 min of play
  const int runs = BenchSmoke() ? 1 : 3;
  std::vector<double> rates;
  for (int run = 0; run < runs; ++run) {
    std::string folder = (std::filesystem::temp_directory_path() / "vellomar_autoplay_XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) return 1;
    vellomar::ChildProcess child({VELLOMAR_PROGRAM, "--headless", "--autoplay", "--seed",
                                  std::to_string(run + 1), "--data-dir", folder, "--frames",
                                  std::to_string(frames)});
    const auto first = child.started() ? child.WaitForLine("[Application]: first frame after") : std::nullopt;
    const vellomar::ChildProcess::Exit exit = child.Wait();
    const auto ended = vellomar::ChildProcess::Clock::now();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (!first || exit.code != 0) {
      std::fprintf(stderr, "autoplay_run: the autoplayed run failed (exit %d)\n", exit.code);
      return 1;
    }
    rates.push_back((frames - 1) / 60.0 / vellomar::SecondsBetween(*first, ended));
  }
  std::sort(rates.begin(), rates.end());
  std::printf(
      "{\"runs\": %d, \"simulated_s\": %.1f, \"sim_s_per_wall_s_median\": %.1f, \"sim_s_per_wall_s_worst\": "
      "%.1f}\n",
      runs, frames / 60.0, rates[rates.size() / 2], rates.front());
  return 0;
}
