#pragma once

// A program run as a child process for a start-up measurement: started with posix_spawn, its
// error output read line by line (the game logs there), its peak resident memory taken at exit.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellomar {

class ChildProcess {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts `arguments[0]` (a path) with the rest as its arguments; its output goes nowhere, its
  // error output to us. Check `started()`.
  explicit ChildProcess(const std::vector<std::string>& arguments);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return _pid > 0; }
  // When it was started.
  Clock::time_point startedAt() const { return _startedAt; }
  // Reads error output until a line containing `text`; the moment it was read, or none when
  // the output ended first.
  std::optional<Clock::time_point> WaitForLine(std::string_view text);
  // The whole line last matched by WaitForLine.
  const std::string& matchedLine() const { return _matchedLine; }
  // Waits for the exit, reading (and dropping) the rest of the output; the exit code (-1 when
  // killed by a signal) and the peak resident memory in bytes.
  struct Exit {
    int code = -1;
    long peakResidentBytes = 0;
  };
  Exit Wait();

 private:
  pid_t _pid = -1;
  int _errorOutput = -1;
  Clock::time_point _startedAt;
  std::string _buffer;
  std::string _matchedLine;
};

// Seconds between two moments.
double SecondsBetween(ChildProcess::Clock::time_point from, ChildProcess::Clock::time_point to);

}  // namespace vellomar
