#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vellomar {

// A dense list of body slots with constant-time insert and erase (the last moves into the hole),
// so the step walks packed indices only.
class IndexSet {
 public:
  void Insert(uint32_t slot) {
    if (Contains(slot)) return;
    if (slot >= _position.size()) _position.resize(slot + 1, kAbsent);
    _position[slot] = static_cast<uint32_t>(_items.size());
    _items.push_back(slot);
  }
  void Erase(uint32_t slot) {
    if (!Contains(slot)) return;
    const uint32_t hole = _position[slot];
    const uint32_t last = _items.back();
    _items[hole] = last;
    _position[last] = hole;
    _items.pop_back();
    _position[slot] = kAbsent;
  }
  bool Contains(uint32_t slot) const { return slot < _position.size() && _position[slot] != kAbsent; }
  std::span<const uint32_t> Items() const { return _items; }
  size_t Size() const { return _items.size(); }

 private:
  static constexpr uint32_t kAbsent = UINT32_MAX;
  std::vector<uint32_t> _items;
  std::vector<uint32_t> _position;
};

}  // namespace vellomar
