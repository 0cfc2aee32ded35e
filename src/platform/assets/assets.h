#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/assets/json_reader.h"

namespace vellomar {

// The engine's asset folder: configuration assets by path, sprites and sound clips by name.
// Layout under the root: config/<path>.json, sprites/<name>.png, sounds/<name>.wav. Sounds are
// made at build time: an installed program carries them under its root, a run from the source
// tree finds them in the build tree (GeneratedFolder).
class Assets {
 public:
  // The folder the program uses: `option` when given (--assets DIR), else ../share/vellomar
  // beside the executable, else the source tree the build came from; none when the chosen
  // folder does not exist.
  static std::optional<std::filesystem::path> FindRoot(const std::optional<std::filesystem::path>& option,
                                                       const std::filesystem::path& executable);
  static std::filesystem::path SourceFolder();
  // The build tree's folder of the assets made at build time (sounds/).
  static std::filesystem::path GeneratedFolder();

  // Until set, the root is the source tree's assets folder.
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();

  // True for names made of letters, digits, '_', '-' and '/'-separated such parts: asset names
  // never climb out of their folder.
  static bool IsValidName(std::string_view name);

  // "assets/config/GlobalConfig.json" for the path "GlobalConfig": how messages name the file.
  static std::string ConfigDisplayName(std::string_view path);
  // Whether config/<path>.json exists (false for an invalid name).
  static bool ConfigExists(std::string_view path);
  // Loads config/<path>.json; an invalid name or a missing or malformed file is the document's error.
  static JsonDocument LoadConfig(std::string_view path);

  // The file of a sprite or sound, none when the name is invalid or no such file exists. A sound
  // is taken from the root's sounds/ (never the source tree's), else from GeneratedFolder().
  static std::optional<std::filesystem::path> SpriteFile(std::string_view name);
  static std::optional<std::filesystem::path> SoundFile(std::string_view name);
};

}  // namespace vellomar
