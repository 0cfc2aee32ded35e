/*
 * Turns asset names into files under one root folder shared by the whole process, and opens
 * configuration files as JSON documents. FindRoot only chooses a folder; the choice takes effect
 * once it is passed to SetRoot, and lookups read the current root each time. Names are checked by
 * IsValidName before they become part of a file path.
 */
#include "platform/assets/assets.h"

#include <system_error>

namespace vellomar {

namespace {

// The static is set up on the first call, so the source folder serves as root until SetRoot
// assigns through this reference. Nothing here locks it.
std::filesystem::path& RootSlot() {
  static std::filesystem::path root = Assets::SourceFolder();
  return root;
}

// The error_code overload answers false for a missing or unreadable path instead of throwing.
bool IsDirectory(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

std::optional<std::filesystem::path> ExistingFile(const std::filesystem::path& root, std::string_view folder,
                                                  std::string_view name, std::string_view extension) {
  // The extension is added below, and a dot is not allowed in a name, so "coin" can be found but
  // "coin.png" is refused.
  if (!Assets::IsValidName(name)) return std::nullopt;
  std::filesystem::path file = root / folder / (std::string(name) + std::string(extension));
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  return file;
}

}  // namespace

std::filesystem::path Assets::SourceFolder() { return std::filesystem::path(VELLOMAR_SOURCE_ASSETS); }

std::filesystem::path Assets::GeneratedFolder() { return std::filesystem::path(VELLOMAR_GENERATED_ASSETS); }

std::optional<std::filesystem::path> Assets::FindRoot(const std::optional<std::filesystem::path>& option,
                                                      const std::filesystem::path& executable) {
  if (option.has_value()) {
    if (IsDirectory(*option)) return *option;
    // An explicit folder that is no directory ends the search, with no fallback to the installed
    // or source assets.
    return std::nullopt;
  }
  const std::filesystem::path installed =
      (executable.parent_path() / ".." / "share" / "vellomar").lexically_normal();
  // With an empty executable path the candidate would be relative, "../share/vellomar", and depend
  // on the working directory. Otherwise /opt/game/bin/app gives /opt/game/share/vellomar.
  if (!executable.empty() && IsDirectory(installed)) return installed;
  if (IsDirectory(SourceFolder())) return SourceFolder();
  return std::nullopt;
}

void Assets::SetRoot(std::filesystem::path root) { RootSlot() = std::move(root); }

const std::filesystem::path& Assets::Root() { return RootSlot(); }

bool Assets::IsValidName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  // Starting as if after a slash lets one test catch empty parts: "a/b" passes, "a//b" fails at
  // its second slash. Since '.' is not plain, ".." can't appear either.
  char previous = '/';
  for (const char c : name) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!plain && c != '/') return false;
    if (c == '/' && previous == '/') return false;
    previous = c;
  }
  return true;
}

std::string Assets::ConfigDisplayName(std::string_view path) {
  return "assets/config/" + std::string(path) + ".json";
}

bool Assets::ConfigExists(std::string_view path) {
  if (!IsValidName(path)) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(Root() / "config" / (std::string(path) + ".json"), error);
}

JsonDocument Assets::LoadConfig(std::string_view path) {
  if (!IsValidName(path)) {
    // A document that parses without error leaves its single error slot free for the name error.
    JsonDocument document = JsonDocument::Parse("{}", "assets/config");
    document.Fail("", "invalid asset name '" + std::string(path) + "'");
    return document;
  }
  return JsonDocument::Read(Root() / "config" / (std::string(path) + ".json"), ConfigDisplayName(path));
}

std::optional<std::filesystem::path> Assets::SpriteFile(std::string_view name) {
  return ExistingFile(Root(), "sprites", name, ".png");
}

std::optional<std::filesystem::path> Assets::SoundFile(std::string_view name) {
  // The source tree holds no sounds; any there are leftovers of older builds, possibly stale.
  if (Root() != SourceFolder()) {
    if (auto file = ExistingFile(Root(), "sounds", name, ".wav")) return file;
  }
  return ExistingFile(GeneratedFolder(), "sounds", name, ".wav");
}

}  // namespace vellomar
