#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

namespace vellomar {

// This run's log, kept in the player's data folder for bug reports: while it lives, every line
// of the engine log is also written to "vellomar.log" (flushed at once, so a crash keeps it), and
// the previous run's log is kept as "vellomar.log.1". Older logs are dropped.
class LogFile {
 public:
  static constexpr const char* kFileName = "vellomar.log";
  static constexpr const char* kPreviousFileName = "vellomar.log.1";

  // A file that can't be made is one warning; the run goes on logging to stderr alone.
  explicit LogFile(const std::filesystem::path& folder);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  bool isOpen() const { return _file != nullptr; }

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, Closer> _file;
  int _sinkId = 0;
};

}  // namespace vellomar
