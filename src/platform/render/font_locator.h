#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace vellomar {

// Where the DejaVu Sans font is looked for, first match wins: $VELLOMAR_FONT, then the
// usual install folders of Linux distributions (no fontconfig needed).
std::vector<std::filesystem::path> FontSearchPaths();
std::optional<std::filesystem::path> FindFont(const std::vector<std::filesystem::path>& candidates);

}  // namespace vellomar
