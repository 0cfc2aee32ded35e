#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

namespace vellomar {

// The seed of a run of random kills: $VELLOMAR_KILL_SEED when set, to play a failed run again,
// else one from the clock. Printed either way, so any failure can be reproduced.
inline uint64_t KillSeed(const char* what) {
  uint64_t seed = 0;
  if (const char* given = std::getenv("VELLOMAR_KILL_SEED"); given != nullptr && *given != '\0') {
    seed = std::strtoull(given, nullptr, 10);
  } else {
    seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  std::cout << what << ": seed " << seed << " (VELLOMAR_KILL_SEED=" << seed << " repeats this run)\n";
  return seed;
}

// A pipe a child writes whole 64-bit numbers into and the parent drains without blocking. A
// write of 8 bytes into a pipe is atomic, so a number is either there whole or not at all.
class NumberPipe {
 public:
  NumberPipe() {
    if (::pipe(_ends) != 0) _ends[0] = _ends[1] = -1;
  }
  ~NumberPipe() {
    CloseReadEnd();
    CloseWriteEnd();
  }
  NumberPipe(const NumberPipe&) = delete;
  NumberPipe& operator=(const NumberPipe&) = delete;

  bool ok() const { return _ends[0] >= 0; }

  // In the child. False when the parent is gone.
  bool Write(int64_t number) const { return ::write(_ends[1], &number, sizeof number) == sizeof number; }

  // In the parent, once the child is reaped: the last number written, if any came.
  std::optional<int64_t> DrainLast() const {
    std::optional<int64_t> last;
    int64_t number = 0;
    while (::read(_ends[0], &number, sizeof number) == sizeof number) last = number;
    return last;
  }

  // The parent keeps the reading end (made non-blocking, so draining stops at the end), the
  // child the writing end.
  void KeepReadEnd() {
    CloseWriteEnd();
    ::fcntl(_ends[0], F_SETFL, ::fcntl(_ends[0], F_GETFL) | O_NONBLOCK);
  }
  void KeepWriteEnd() { CloseReadEnd(); }

 private:
  void CloseReadEnd() {
    if (_ends[0] >= 0) ::close(_ends[0]);
    _ends[0] = -1;
  }
  void CloseWriteEnd() {
    if (_ends[1] >= 0) ::close(_ends[1]);
    _ends[1] = -1;
  }

  int _ends[2] = {-1, -1};
};

struct KillOutcome {
  bool killed = false;  // it was still running and died of the SIGKILL
  std::string how;      // otherwise, how it ended
};

// Lets `pid` run for `delay`, then kills it with SIGKILL and reaps it. A child that ended by
// itself before is not killed: `how` tells its exit.
inline KillOutcome KillAfter(pid_t pid, std::chrono::microseconds delay) {
  std::this_thread::sleep_for(delay);
  int status = 0;
  if (::waitpid(pid, &status, WNOHANG) == 0) {
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return {true, {}};
  if (WIFEXITED(status))
    return {false, "it exited by itself with code " + std::to_string(WEXITSTATUS(status))};
  if (WIFSIGNALED(status)) return {false, "it died of signal " + std::to_string(WTERMSIG(status))};
  return {false, "it ended in an unknown way"};
}

}  // namespace vellomar
