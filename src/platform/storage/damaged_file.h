#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <system_error>

namespace vellomar {

// Renames `file` to "<file>.damaged-<UTC time>" (with "-2", "-3", ... when that name is
// taken), so the bytes are kept for whoever wants to recover them. Companion files named
// "<file><suffix>" move along under "<new name><suffix>". Returns the new name of `file`, or
// an empty path with `error` set when it could not be moved.
std::filesystem::path MoveDamagedFileAside(const std::filesystem::path& file,
                                           std::initializer_list<std::string_view> companionSuffixes,
                                           std::error_code& error);

}  // namespace vellomar
