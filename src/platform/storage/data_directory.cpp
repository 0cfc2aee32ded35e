/*
 * Picks the data folder from an ordered list of sources and makes sure it can be used.
 * ChooseDataDirectory() only computes a path and leaves the disk alone; PrepareDataDirectory()
 * calls it, then creates and checks the folder. Both report failure as an empty path with a
 * message, so callers test the path.
 */
#include "platform/storage/data_directory.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace vellomar {

DataDirectoryResult ChooseDataDirectory(const std::optional<std::filesystem::path>& commandLine,
                                        const EnvironmentLookup& environment) {
  // Turns an empty variable into an unset one, so the checks below need only test for presence.
  const auto set = [&](const char* name) -> std::optional<std::string> {
    std::optional<std::string> value = environment(name);
    if (value && value->empty()) return std::nullopt;
    return value;
  };
  if (commandLine && !commandLine->empty()) return {*commandLine, {}};
  if (const auto own = set("VELLOMAR_DATA_DIR")) return {std::filesystem::path(*own), {}};
  // A relative value fails this condition and the search goes on to HOME.
  if (const auto xdg = set("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
    return {std::filesystem::path(*xdg) / "vellomar", {}};
  }
  if (const auto home = set("HOME"))
    return {std::filesystem::path(*home) / ".local" / "share" / "vellomar", {}};
  return {{}, "no data folder: give --data-dir, or set VELLOMAR_DATA_DIR, XDG_DATA_HOME or HOME"};
}

DataDirectoryResult PrepareDataDirectory(const std::optional<std::filesystem::path>& commandLine,
                                         const EnvironmentLookup& environment) {
  DataDirectoryResult chosen = ChooseDataDirectory(commandLine, environment);
  // The message for this case is already in `chosen`.
  if (chosen.path.empty()) return chosen;
  std::error_code error;
  std::filesystem::create_directories(chosen.path, error);
  // The second test catches a path that exists but is no folder; `error` may then be clear, hence
  // the fallback text below.
  if (error || !std::filesystem::is_directory(chosen.path, error)) {
    return {{},
            "could not create the data folder " + chosen.path.string() + ": " +
                (error ? error.message() : std::string("a file of that name is in the way"))};
  }
  // Without writing there the game could keep no progress (nor its database's journal).
  if (::access(chosen.path.c_str(), W_OK | X_OK) != 0) {
    // Creating files in a folder takes both write and search permission, so both are asked for.
    return {{},
            "the data folder " + chosen.path.string() +
                " can't be written: " + std::error_code(errno, std::generic_category()).message() +
                "; the game keeps the player's progress there"};
  }
  return chosen;
}

}  // namespace vellomar
