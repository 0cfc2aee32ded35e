#pragma once

#include <cstddef>
#include <string_view>

namespace vellomar {

// Reads the code point at `position` and moves past it; a malformed sequence reads as
// U+FFFD and skips one byte, so broken text still draws. False at the end of the text.
bool NextCodepoint(std::string_view text, size_t& position, char32_t& codepoint);

}  // namespace vellomar
