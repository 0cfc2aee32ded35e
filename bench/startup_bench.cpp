// Start-up of the real program, headless, each run a fresh process over a fresh data folder (so a
// first start: the store is created, the new player's save written): from the spawn to the end of
// the first frame, which the program logs as "[Application]: first frame after N ms". Two cases:
// the first frame of the splash, and a level started with --level, whose first frame has the ball
// on the paddle ready to aim with every pool warmed (4096 balls, 512 effects). Prints the median
// and worst of each, and their shares of the limits, as one JSON line.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_smoke.h"
#include "child_process.h"

namespace {

using vellomar::ChildProcess;

constexpr double kSplashLimitSeconds = 0.1;
constexpr double kReadyLimitSeconds = 0.5;
constexpr const char* kFirstFrameLine = "[Application]: first frame after";

struct Run {
  double seconds = 0.0;
  double peakMegabytes = 0.0;
};

std::filesystem::path FreshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vellomar_startup_XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

bool RunOnce(const std::vector<std::string>& extra, Run& run) {
  const std::filesystem::path folder = FreshFolder();
  if (folder.empty()) return false;
  std::vector<std::string> arguments = {VELLOMAR_PROGRAM, "--headless", "--data-dir",
                                        folder.string(),  "--frames",   "1"};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  bool ok = false;
  {
    ChildProcess child(arguments);
    const auto seen = child.started() ? child.WaitForLine(kFirstFrameLine) : std::nullopt;
    const ChildProcess::Exit exit = child.Wait();
    ok = seen.has_value() && exit.code == 0;
    if (ok) {
      run.seconds = vellomar::SecondsBetween(child.startedAt(), *seen);
      run.peakMegabytes = static_cast<double>(exit.peakResidentBytes) / (1024.0 * 1024.0);
    } else {
      std::fprintf(stderr, "startup_bench: %s did not reach its first frame (exit %d)\n", VELLOMAR_PROGRAM,
                   exit.code);
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return ok;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

struct Summary {
  double median = 0.0;
  double worst = 0.0;
  double peakMegabytes = 0.0;
};

Summary Summarise(const std::vector<Run>& runs) {
  std::vector<double> seconds;
  std::vector<double> peaks;
  for (const Run& run : runs) {
    seconds.push_back(run.seconds);
    peaks.push_back(run.peakMegabytes);
  }
  return {Median(seconds), *std::max_element(seconds.begin(), seconds.end()), Median(peaks)};
}

}  // namespace

int main() {
  const int runs = BenchSmoke() ? 2 : 15;
  std::vector<Run> splash;
  std::vector<Run> ready;
  // Interleaved, so both cases meet the same load of the machine.
  for (int i = 0; i < runs; ++i) {
    Run run;
    if (!RunOnce({}, run)) return 1;
    splash.push_back(run);
    if (!RunOnce({"--level", "1-1"}, run)) return 1;
    ready.push_back(run);
  }
  const Summary s = Summarise(splash);
  const Summary r = Summarise(ready);
  std::printf(
      "{\"runs\": %d, \"splash_median_s\": %.5f, \"splash_worst_s\": %.5f, \"splash_median_share\": %.4f, "
      "\"splash_worst_share\": %.4f, \"splash_peak_mb\": %.1f, \"ready_median_s\": %.5f, \"ready_worst_s\": "
      "%.5f, "
      "\"ready_median_share\": %.4f, \"ready_worst_share\": %.4f, \"ready_peak_mb\": %.1f}\n",
      runs, s.median, s.worst, s.median / kSplashLimitSeconds, s.worst / kSplashLimitSeconds, s.peakMegabytes,
      r.median, r.worst, r.median / kReadyLimitSeconds, r.worst / kReadyLimitSeconds, r.peakMegabytes);
  return 0;
}
