#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace vellomar {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes; unique per process and per object so parallel test runs never share one.
class TempDirectory {
 public:
  TempDirectory() : TempDirectory(std::filesystem::temp_directory_path()) {}
  // The same under `base`, for a caller that needs a particular file system.
  explicit TempDirectory(const std::filesystem::path& base) {
    static std::atomic<int> counter{0};
    _path = base / ("vellomar-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
  }
  ~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& path() const { return _path; }
  std::filesystem::path operator/(const std::string& name) const { return _path / name; }

 private:
  std::filesystem::path _path;
};

}  // namespace vellomar
