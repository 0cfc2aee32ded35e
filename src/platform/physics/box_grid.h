#pragma once

#include <algorithm>
#include <cmath>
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
  Vec2 Origin() const { return _origin; }
  // Where the grid's boxes lie (empty when it has none: nothing overlaps it).
  const Aabb& Bounds() const { return _bounds; }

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
  Vec2 _origin;
  Aabb _bounds{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
  int _width = 0;
  int _height = 0;
  std::vector<uint32_t> _cellStart{0};
  std::vector<GridBox> _items;
  std::vector<GridBox> _large;
  std::vector<float> _extents;
  std::vector<Range> _ranges;
  std::vector<uint32_t> _fill;
};

// Defined here: every sweep of the step asks it.
inline BoxGrid::Range BoxGrid::Cover(const Aabb& area) const {
  Range range;
  if (_width == 0) return range;
  // Clamped before the conversion, so truncation serves as floor (no libm call per query); an
  // area just outside may take one edge cell more, which the exact tests then drop.
  const float right = static_cast<float>(_width);
  const float top = static_cast<float>(_height);
  range.x0 = static_cast<int>(std::clamp((area.min.x - _origin.x) * _inverseCell, 0.f, right));
  range.y0 = static_cast<int>(std::clamp((area.min.y - _origin.y) * _inverseCell, 0.f, top));
  const float x1 = (area.max.x - _origin.x) * _inverseCell;
  const float y1 = (area.max.y - _origin.y) * _inverseCell;
  range.x1 = x1 < 0.f ? -1 : std::min(_width - 1, static_cast<int>(std::min(x1, right)));
  range.y1 = y1 < 0.f ? -1 : std::min(_height - 1, static_cast<int>(std::min(y1, top)));
  return range;
}

}  // namespace vellomar
