#pragma once

#include <array>
#include <cstdint>

namespace vellomar {

// Which of the 32 layers collide with which; every pair collides until told otherwise.
class LayerMatrix {
 public:
  static constexpr int kLayers = 32;
  // The mask of every layer (Physics2D::AllLayers is the same bits as an int).
  static constexpr uint32_t kAllLayers = UINT32_MAX;

  LayerMatrix() { _masks.fill(kAllLayers); }

  // Layers outside 0..31 are ignored by the caller's validation; here they never collide.
  void Set(int a, int b, bool collide) {
    if (!Valid(a) || !Valid(b)) return;
    Apply(a, b, collide);
    Apply(b, a, collide);
  }
  bool Collide(int a, int b) const { return Valid(a) && Valid(b) && (_masks[a] >> b & 1u) != 0; }
  // The layers that collide with `layer`, as a bit mask.
  uint32_t Mask(int layer) const { return Valid(layer) ? _masks[layer] : 0u; }

  static constexpr bool Valid(int layer) { return layer >= 0 && layer < kLayers; }

 private:
  void Apply(int a, int b, bool collide) {
    if (collide) {
      _masks[a] |= 1u << b;
    } else {
      _masks[a] &= ~(1u << b);
    }
  }

  std::array<uint32_t, kLayers> _masks{};
};

}  // namespace vellomar
