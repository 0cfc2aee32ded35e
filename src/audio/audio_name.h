#pragma once

#include <cstdint>
#include <string>

#include "framework/core/name_hash.h"

namespace vellomar {

// The name of a sound, as authored. Its identity is its name; an empty name means "no sound".
class AudioName {
 public:
  AudioName() = default;
  explicit AudioName(std::string name) : _name(std::move(name)) {}

  const std::string& name() const { return _name; }
  int32_t Hash() const { return NameHash(_name); }
  explicit operator bool() const { return !_name.empty(); }

 private:
  std::string _name;
};

}  // namespace vellomar
