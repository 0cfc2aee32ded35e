#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vellomar {

struct BoundedFileText {
  std::optional<std::string> text;  // none when refused
  std::string error;                // "the NOUN does not exist", "... is N bytes, more than ..."
};

// The whole of a regular file of at most `limit` bytes. A folder reads as empty and a device as
// endless, so only a regular file is read, and never more than one byte past the limit (should
// it grow while it is read). `noun` names the file in the error ("script", "replay").
BoundedFileText ReadBoundedFile(const std::filesystem::path& file, std::size_t limit, std::string_view noun);

}  // namespace vellomar
