/*
 * Converts query values between raw bytes and "%XX" text, and finds one value in an address. The
 * functions share no state and work byte by byte, so a multi-byte character simply becomes several
 * escapes. QueryValue() returns a view into the caller's address, which must outlive it;
 * PercentDecode() turns that view into the real bytes.
 */
#include "platform/sdk/url_encoding.h"

namespace vellomar {

namespace {

bool KeptAsIs(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '\'';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string PercentEncode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(value.size() * 3);
  for (const char c : value) {
    // Made unsigned first, because a negative char shifted right would index before kHex; byte
    // 0xE9 gives "%E9".
    const auto byte = static_cast<unsigned char>(c);
    if (KeptAsIs(byte)) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return encoded;
}

std::optional<std::string> PercentDecode(std::string_view encoded) {
  std::string decoded;
  decoded.reserve(encoded.size());
  for (size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] != '%') {
      decoded += encoded[i];
      continue;
    }
    // Both digits must exist: in "a%4" the "%" is at 1, and 1 + 2 reaches the size 3.
    if (i + 2 >= encoded.size()) return std::nullopt;
    const int high = HexValue(encoded[i + 1]);
    const int low = HexValue(encoded[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return decoded;
}

std::optional<std::string_view> QueryValue(std::string_view address, std::string_view key) {
  // Cut first, so that a "?" after the "#" does not start a query.
  const size_t fragment = address.find('#');
  if (fragment != std::string_view::npos) address = address.substr(0, fragment);
  const size_t query = address.find('?');
  if (query == std::string_view::npos) return std::nullopt;
  std::string_view rest = address.substr(query + 1);
  while (true) {
    const size_t end = rest.find('&');
    const std::string_view pair = rest.substr(0, end);
    // The "=" must follow at once, so "id" does not match "idx=1"; the first match wins.
    if (pair.size() > key.size() && pair.substr(0, key.size()) == key && pair[key.size()] == '=')
      return pair.substr(key.size() + 1);
    if (end == std::string_view::npos) return std::nullopt;
    rest = rest.substr(end + 1);
  }
}

}  // namespace vellomar
