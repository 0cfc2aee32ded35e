/*
 * Lists candidate font files and picks the first that exists; the order of the list is the order
 * of preference.
 */
#include "platform/render/font_locator.h"

#include <cstdlib>
#include <system_error>

namespace vellomar {

std::vector<std::filesystem::path> FontSearchPaths() {
  std::vector<std::filesystem::path> paths;
  // An empty variable counts as unset and falls through to the known folders.
  if (const char* chosen = std::getenv("VELLOMAR_FONT"); chosen != nullptr && *chosen != '\0') {
    paths.emplace_back(chosen);
    return paths;
  }
  for (const char* known :
       {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
        "/usr/local/share/fonts/DejaVuSans.ttf", "/usr/share/fonts/truetype/DejaVuSans.ttf"}) {
    paths.emplace_back(known);
  }
  return paths;
}

std::optional<std::filesystem::path> FindFont(const std::vector<std::filesystem::path>& candidates) {
  for (const std::filesystem::path& candidate : candidates) {
    std::error_code error;
    // With the error_code overload a path that cannot be examined does not throw; it counts as no
    // match and the search goes on.
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

}  // namespace vellomar
