#pragma once

#include <concepts>
#include <limits>

namespace vellomar {

// a + b, held at the type's largest or smallest value instead of wrapping: a counter read
// from a save may already sit at the limit, and one more must not turn it negative.
template <std::integral T>
constexpr T SaturatingAdd(T a, T b) {
  T sum{};
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

}  // namespace vellomar
