#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <type_traits>

namespace vellomar {

// The whole text read as a number of type T, or none: nothing may precede or follow the digits
// (no spaces, no '+'), an integer must fit T, and a float must be finite.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  static_assert(std::is_arithmetic_v<T>, "ParseNumber reads numbers");
  if (text.empty()) return std::nullopt;
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(value)) return std::nullopt;
  }
  return value;
}

// As above, and within [minimum, maximum].
template <class T>
std::optional<T> ParseNumber(std::string_view text, T minimum, T maximum) {
  const std::optional<T> value = ParseNumber<T>(text);
  if (!value || *value < minimum || *value > maximum) return std::nullopt;
  return value;
}

}  // namespace vellomar
