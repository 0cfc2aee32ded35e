#include "platform/physics/box_grid.h"

#include <algorithm>
#include <cmath>

namespace vellomar {
namespace {

// Beyond this many cells the cells grow instead, so a stray far box cannot eat the memory.
constexpr int64_t kMaxCells = int64_t{1} << 22;
// Boxes that only meet a cell's edge are not put into it (blocks laid edge to edge would land in
// four cells each); queries grow their area by a skin larger than this.
constexpr float kEdgeShare = 1e-4f;

float MedianExtent(std::span<const GridBox> boxes, std::vector<float>& extents) {
  extents.clear();
  for (const GridBox& item : boxes) {
    extents.push_back(std::max(item.box.max.x - item.box.min.x, item.box.max.y - item.box.min.y));
  }
  auto middle = extents.begin() + extents.size() / 2;
  std::nth_element(extents.begin(), middle, extents.end());
  return *middle;
}

}  // namespace

void BoxGrid::Build(std::span<const GridBox> boxes) {
  _items.clear();
  _large.clear();
  _width = _height = 0;
  _cellStart.assign(1, 0);
  _bounds = {{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
  if (boxes.empty()) return;

  _cellSize = MedianExtent(boxes, _extents);
  if (!(_cellSize > 0.f)) _cellSize = 1.f;
  const float largeExtent = _cellSize * kLargeCells;

  Aabb bounds{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
  bool anySmall = false;
  for (const GridBox& item : boxes) {
    if (item.box.max.x - item.box.min.x > largeExtent || item.box.max.y - item.box.min.y > largeExtent) {
      _large.push_back(item);
      continue;
    }
    anySmall = true;
    bounds.min = {std::min(bounds.min.x, item.box.min.x), std::min(bounds.min.y, item.box.min.y)};
    bounds.max = {std::max(bounds.max.x, item.box.max.x), std::max(bounds.max.y, item.box.max.y)};
  }
  if (!anySmall) return;

  _bounds = bounds;
  _origin = bounds.min;
  // Counted in double before they become ints: boxes far apart would overflow an int of cells.
  const double spanX = static_cast<double>(bounds.max.x) - bounds.min.x;
  const double spanY = static_cast<double>(bounds.max.y) - bounds.min.y;
  for (;;) {
    _inverseCell = 1.f / _cellSize;
    const double width = std::floor(spanX * _inverseCell) + 1.0;
    const double height = std::floor(spanY * _inverseCell) + 1.0;
    if (width * height <= static_cast<double>(kMaxCells)) {
      _width = static_cast<int>(width);
      _height = static_cast<int>(height);
      break;
    }
    _cellSize *= 2.f;
  }

  const size_t cellCount = static_cast<size_t>(_width) * _height;
  _cellStart.assign(cellCount + 1, 0);
  _ranges.clear();
  const float share = _cellSize * kEdgeShare;
  for (const GridBox& item : boxes) {
    if (item.box.max.x - item.box.min.x > largeExtent || item.box.max.y - item.box.min.y > largeExtent) {
      _ranges.push_back({});
      continue;
    }
    Range range = Cover({item.box.min, {item.box.max.x - share, item.box.max.y - share}});
    range.x1 = std::max(range.x1, range.x0);
    range.y1 = std::max(range.y1, range.y0);
    _ranges.push_back(range);
    for (int y = range.y0; y <= range.y1; ++y) {
      for (int x = range.x0; x <= range.x1; ++x) ++_cellStart[static_cast<size_t>(y) * _width + x + 1];
    }
  }
  for (size_t i = 1; i <= cellCount; ++i) _cellStart[i] += _cellStart[i - 1];
  _items.resize(_cellStart[cellCount]);
  std::vector<uint32_t>& next = _fill;
  next.assign(_cellStart.begin(), _cellStart.end() - 1);
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Range& range = _ranges[i];
    for (int y = range.y0; y <= range.y1; ++y) {
      for (int x = range.x0; x <= range.x1; ++x)
        _items[next[static_cast<size_t>(y) * _width + x]++] = boxes[i];
    }
  }
}

}  // namespace vellomar
