#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vellomar {

// A query value made safe to append after "key=": every byte outside the unreserved set
// (letters, digits, "-", ".", "_", "~") and the apostrophe becomes "%XX", spaces included, so
// "?", "&", "#", "/" and ":" of the value never read as parts of the address.
std::string PercentEncode(std::string_view value);

// The bytes a percent-encoded value stands for; none when a "%" is not followed by two
// hexadecimal digits. "+" stays "+" (only forms encode spaces that way).
std::optional<std::string> PercentDecode(std::string_view encoded);

// The raw (still encoded) value of `key` in the query of `address`, up to the next "&" or "#";
// none when the query has no such key.
std::optional<std::string_view> QueryValue(std::string_view address, std::string_view key);

}  // namespace vellomar
