#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace vellomar {

// Where the DejaVu Sans font is looked for, first match wins: the usual install folders of
// Linux distributions (no fontconfig needed), or only $VELLOMAR_FONT when it is set (a
// font chosen on purpose that is missing is an error, not silently replaced).
std::vector<std::filesystem::path> FontSearchPaths();
std::optional<std::filesystem::path> FindFont(const std::vector<std::filesystem::path>& candidates);

}  // namespace vellomar
