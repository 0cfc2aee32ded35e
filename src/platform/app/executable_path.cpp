/*
 * Resolves the path through std::error_code, so filesystem failures don't throw; without the link,
 * a null argv0 gives an empty path.
 */
#include "platform/app/executable_path.h"

#include <system_error>

namespace vellomar {

std::filesystem::path ExecutablePath(const char* argv0) {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && !self.empty()) return self;
  if (argv0 == nullptr) return {};
  return std::filesystem::absolute(argv0, error);
}

}  // namespace vellomar
