#pragma once

#include <cstdint>
#include <string_view>

namespace vellomar {

// 32-bit FNV-1a over the UTF-8 bytes of a name, read as signed. Item, tutorial, UI state and
// sound identities come from it and item and tutorial ids are stored in saves: never change it.
constexpr int32_t NameHash(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (const char c : name) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<int32_t>(hash);
}

}  // namespace vellomar
