/*
 * Chooses the folder assets are read from by testing candidates in a fixed order, and finds the
 * executable's folder, from which the installed candidate is built. A missing folder comes back as
 * error text, not as an exception.
 */
#include "platform/app/asset_root.h"

#include <system_error>

namespace vellomar {

namespace {

bool IsFolder(const std::filesystem::path& path) {
  // With the error code, a path that is missing or can't be read gives false and doesn't throw.
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(path, error);
}

}  // namespace

AssetRoot ResolveAssetRoot(const std::optional<std::filesystem::path>& requested,
                           const std::filesystem::path& executableFolder,
                           const std::filesystem::path& sourceAssets) {
  // An explicit request has no fallback, so a mistyped --assets is reported even when an installed
  // folder exists.
  if (requested) {
    if (IsFolder(*requested)) return {*requested, {}};
    return {std::nullopt, "assets folder " + requested->string() + " (from --assets) does not exist"};
  }
  const std::filesystem::path installed = executableFolder / ".." / "share" / "vellomar";
  // For an executable in /opt/g/bin this yields /opt/g/share/vellomar.
  if (IsFolder(installed)) return {installed.lexically_normal(), {}};
  if (IsFolder(sourceAssets)) return {sourceAssets, {}};
  return {std::nullopt, "no assets folder found; tried " + installed.lexically_normal().string() + " and " +
                            sourceAssets.string() + " (give one with --assets DIR)"};
}

std::filesystem::path ExecutableFolder(const char* argv0) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && !self.empty()) return self.parent_path();
  if (argv0 == nullptr) return std::filesystem::current_path(error);
  return std::filesystem::absolute(argv0, error).parent_path();
}

}  // namespace vellomar
