#pragma once

#include <cstdint>
#include <string>

#include "framework/core/name_hash.h"

namespace vellomar {

// One UI state, as authored. Its identity is its name: two assets of the same name are the same
// state. The hash is computed once and cached.
class UIStateAsset {
 public:
  UIStateAsset() = default;
  explicit UIStateAsset(std::string name) : _name(std::move(name)) {}

  const std::string& name() const { return _name; }

  int32_t Hash() const {
    if (!_IsInitialized) {
      _cache = NameHash(_name);
      _IsInitialized = true;
    }
    return _cache;
  }
  // Whether Hash has been computed and kept: look-ups compare hashes, never names.
  bool IsHashCached() const { return _IsInitialized; }

  friend bool operator==(const UIStateAsset& a, const UIStateAsset& b) { return a.Hash() == b.Hash(); }

 private:
  std::string _name;
  mutable bool _IsInitialized = false;
  mutable int32_t _cache = -1;
};

}  // namespace vellomar
