/*
 * Runs a program with its error output on a pipe and notes when chosen lines arrive. Each
 * WaitForLine call resumes after the last line consumed, since unread text stays in _buffer. Wait
 * then drains the pipe, reaps the child and clears _pid, which leaves the destructor nothing to
 * kill; without Wait, the destructor kills and reaps it.
 */
#include "child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>

extern char** environ;

namespace vellomar {

ChildProcess::ChildProcess(const std::vector<std::string>& arguments) {
  int pipeEnds[2] = {-1, -1};
  if (arguments.empty() || ::pipe2(pipeEnds, O_CLOEXEC) != 0) return;
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // The duplicate loses the close-on-exec flag, so the child keeps the pipe only as its error
  // output.
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  _startedAt = Clock::now();
  if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  // With our write end closed, reads report the end once the last writer has closed its own.
  _errorOutput = pipeEnds[0];
}

ChildProcess::~ChildProcess() {
  if (_pid > 0) {
    ::kill(_pid, SIGKILL);
    ::waitpid(_pid, nullptr, 0);
  }
  if (_errorOutput >= 0) ::close(_errorOutput);
}

std::optional<ChildProcess::Clock::time_point> ChildProcess::WaitForLine(std::string_view text) {
  std::array<char, 4096> chunk{};
  for (;;) {
    for (size_t end = _buffer.find('\n'); end != std::string::npos; end = _buffer.find('\n')) {
      std::string line = _buffer.substr(0, end);
      _buffer.erase(0, end + 1);
      if (line.find(text) != std::string::npos) {
        _matchedLine = std::move(line);
        return Clock::now();
      }
    }
    // Text left without a closing newline when the output ends is never compared.
    const ssize_t read = _errorOutput >= 0 ? ::read(_errorOutput, chunk.data(), chunk.size()) : 0;
    if (read <= 0) return std::nullopt;
    _buffer.append(chunk.data(), static_cast<size_t>(read));
  }
}

ChildProcess::Exit ChildProcess::Wait() {
  Exit exit;
  if (_pid <= 0) return exit;
  std::array<char, 4096> chunk{};
  // Draining comes first because a child blocked on a full pipe would never exit.
  while (_errorOutput >= 0 && ::read(_errorOutput, chunk.data(), chunk.size()) > 0) {
  }
  int status = 0;
  rusage usage{};
  if (::wait4(_pid, &status, 0, &usage) == _pid) {
    exit.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Linux reports ru_maxrss in kilobytes: 2048 becomes 2097152 bytes.
    exit.peakResidentBytes = usage.ru_maxrss * 1024L;
  }
  _pid = -1;
  return exit;
}

double SecondsBetween(ChildProcess::Clock::time_point from, ChildProcess::Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

}  // namespace vellomar
