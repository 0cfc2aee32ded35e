#pragma once

#include <vector>

#include "platform/render/color.h"

namespace vellomar {

// A colour gradient of keys at times in [0, 1], blended linearly between keys.
class Gradient {
 public:
  struct Key {
    float time;
    Color color;
  };

  Gradient() = default;
  // Keys may come in any order; times outside [0, 1] are clamped.
  explicit Gradient(std::vector<Key> keys);

  const std::vector<Key>& keys() const { return _keys; }
  // White without keys; the first (last) key's colour before (after) the keys.
  Color Evaluate(float time) const;

 private:
  std::vector<Key> _keys;
};

}  // namespace vellomar
