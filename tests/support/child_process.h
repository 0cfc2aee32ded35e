#pragma once

// Child processes for tests that must not run in the test's own process: a program (the game
// itself) whose answer a player would see, or a piece of the test under limits (a full disk)
// that must not hold for the test itself.

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace vellomar {

struct ProgramRun {
  int exitCode = -1;   // -1 when the program did not exit by itself
  int signal = 0;      // the signal that ended it (a crash), 0 when it exited
  std::string output;  // standard output and error together, in the order written

  // The lines of `output` that hold `text`.
  std::vector<std::string> LinesWith(const std::string& text) const {
    std::vector<std::string> found;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
      if (line.find(text) != std::string::npos) found.push_back(line);
    }
    return found;
  }
};

struct ProgramLimits {
  // Writes past this many bytes of any file fail, as on a full disk (SIGXFSZ is ignored, so
  // the write returns an error instead of ending the program).
  std::optional<rlim_t> fileSizeBytes;
  // As root, the child gives root up (to "nobody"), so file modes hold for it as for a player.
  bool asOrdinaryUser = false;
};

inline constexpr uid_t kNobody = 65534;

// Runs `program` with `arguments` in `folder`; its output goes to `folder`/program-output.txt.
inline ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                             const std::filesystem::path& folder, const ProgramLimits& limits = {}) {
  const std::filesystem::path outputFile = folder / "program-output.txt";
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  ProgramRun run;
  const pid_t child = ::fork();
  if (child == 0) {
    // Only async-signal-safe calls from here to exec.
    const int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || ::chdir(folder.c_str()) != 0) ::_exit(126);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    if (limits.fileSizeBytes) {
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{*limits.fileSizeBytes, *limits.fileSizeBytes};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
    }
    if (limits.asOrdinaryUser && ::geteuid() == 0) {
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(126);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  if (child < 0) return run;
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  std::ifstream in(outputFile, std::ios::binary);
  run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::error_code ignored;
  std::filesystem::remove(outputFile, ignored);
  return run;
}

// Runs `body` in a forked copy of this process and returns its result as the child's exit code
// (-1 when it did not exit by itself). Unlike a death test, the child shares everything the test
// made before (its folders, files and stores), so the test checks afterwards what it did.
inline int RunInChild(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  if (child < 0) return -1;
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace vellomar
