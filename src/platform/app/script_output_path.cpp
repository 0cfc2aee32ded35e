/*
 * Decides whether a file name from a script may be written, and returns either the resolved path
 * or a refusal. Cheap checks on the written form come first, then symbolic links are resolved and
 * the result is compared with the working folder.
 */
#include "platform/app/script_output_path.h"

#include <algorithm>
#include <system_error>

namespace vellomar {

namespace {

ScriptOutputPath Refuse(std::string_view written, std::string_view why) {
  return {{}, std::string(written) + " " + std::string(why)};
}

}  // namespace

ScriptOutputPath ResolveScriptOutput(std::string_view written) {
  namespace fs = std::filesystem;
  if (written.empty()) return {{}, "the file name is empty"};
  const fs::path path(written);
  if (path.is_absolute() || path.has_root_path())
    return Refuse(written, "is an absolute path: a script writes only inside the folder the game runs from");
  // Whole components are compared: "a..b.png" passes, while "shots/../a.png" is refused even
  // though it would end up inside.
  for (const fs::path& part : path) {
    if (part == "..")
      return Refuse(written,
                    "climbs out with \"..\": a script writes only inside the folder the game runs from");
  }
  std::error_code error;
  const fs::path base = fs::canonical(fs::current_path(error), error);
  if (error) return Refuse(written, "can't be placed: the working folder can't be read: " + error.message());
  // Symbolic links on the way are followed as the write would follow them.
  const fs::path resolved = fs::weakly_canonical(base / path, error);
  if (error) return Refuse(written, "can't be placed: " + error.message());
  // Comparing components rather than characters keeps /run/game2/a.png from counting as inside
  // /run/game. For /run/game/shots/a.png, baseEnd reaches the end and resolvedAt stops at "shots".
  const auto [baseEnd, resolvedAt] =
      std::mismatch(base.begin(), base.end(), resolved.begin(), resolved.end());
  if (baseEnd != base.end())
    return Refuse(written, "leads out of the folder the game runs from through a symbolic link");
  if (resolvedAt == resolved.end()) return Refuse(written, "is a folder");
  // A file that does not exist yet has the status not_found, which passes both checks below.
  const fs::file_status status = fs::status(resolved, error);
  if (fs::is_directory(status)) return Refuse(written, "is a folder");
  if (fs::exists(status) && !fs::is_regular_file(status)) return Refuse(written, "is not a regular file");
  return {resolved, {}};
}

}  // namespace vellomar
