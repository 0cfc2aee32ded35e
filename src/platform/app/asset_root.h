#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vellomar {

struct AssetRoot {
  std::optional<std::filesystem::path> folder;  // none when no candidate exists
  std::string error;                            // then: the folders tried
};

// The assets folder: the one asked for (it must exist), else `../share/vellomar` beside the
// executable (an installed game), else the source tree the build came from.
AssetRoot ResolveAssetRoot(const std::optional<std::filesystem::path>& requested,
                           const std::filesystem::path& executableFolder,
                           const std::filesystem::path& sourceAssets);

// The folder of the running executable (/proc/self/exe, else the given argv[0]).
std::filesystem::path ExecutableFolder(const char* argv0);

}  // namespace vellomar
