#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/shape_query.h"

namespace vellomar {

// A box as the broadphase keeps it: its bounds and what the narrow phase needs, side by side, so
// a sweep reads one cell's boxes in one run of memory.
struct GridBox {
  Aabb box;
  uint32_t body = 0;
  uint32_t layerBit = 1;
  float bounciness = 0.f;
  bool trigger = false;
};

// Uniform grid of cells about one box's size, rebuilt whole when its boxes change; boxes larger
// than a few cells (walls, the paddle) go to a short list that every query reads.
class BoxGrid {
 public:
  struct Range {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool Empty() const { return x0 > x1 || y0 > y1; }
  };

  // Boxes wider or taller than this many cells are kept in the large list.
  static constexpr float kLargeCells = 4.f;

  void Build(std::span<const GridBox> boxes);

  float CellSize() const { return _cellSize; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  Float2 Origin() const { return _origin; }

  std::span<const GridBox> Large() const { return _large; }
  std::span<const GridBox> Cell(int x, int y) const {
    const size_t index = static_cast<size_t>(y) * _width + x;
    return {_items.data() + _cellStart[index], _items.data() + _cellStart[index + 1]};
  }
  // The cells an area touches, clipped to the grid.
  Range Cover(const Aabb& area) const;

 private:
  float _cellSize = 1.f;
  float _inverseCell = 1.f;
  Float2 _origin;
  int _width = 0;
  int _height = 0;
  std::vector<uint32_t> _cellStart{0};
  std::vector<GridBox> _items;
  std::vector<GridBox> _large;
  std::vector<float> _extents;
  std::vector<Range> _ranges;
  std::vector<uint32_t> _fill;
};

}  // namespace vellomar
