#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "framework/core/environment.h"

namespace vellomar {

struct DataDirectoryResult {
  std::filesystem::path path;  // empty when none could be chosen or made
  std::string error;           // why it is empty
};

// Where the player's data lives: `commandLine` (--data-dir), else $VELLOMAR_DATA_DIR, else
// $XDG_DATA_HOME/vellomar, else ~/.local/share/vellomar. Empty variables count as unset, and
// so does a relative XDG_DATA_HOME (the XDG rules say to ignore it).
DataDirectoryResult ChooseDataDirectory(const std::optional<std::filesystem::path>& commandLine,
                                        const EnvironmentLookup& environment = ReadEnvironment);

// Chooses the folder as above and creates it (with its parents) when missing.
DataDirectoryResult PrepareDataDirectory(const std::optional<std::filesystem::path>& commandLine,
                                         const EnvironmentLookup& environment = ReadEnvironment);

}  // namespace vellomar
