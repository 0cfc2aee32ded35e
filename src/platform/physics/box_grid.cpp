#include "platform/physics/box_grid.h"

#include <algorithm>
#include <cmath>

namespace vellomar {
namespace {

// Beyond this many cells the cells grow instead, so a stray far box cannot eat the memory.
constexpr int64_t kMaxCells = int64_t{1} << 22;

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
  _added = 0;
  _width = _height = 0;
  _cellStart.assign(1, 0);
  _cellEnd.clear();
  _occupied.clear();
  _rowWords = 0;
  _emptiedCells = 0;
  _bounds = {{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
  _openArea = {{-INFINITY, -INFINITY}, {INFINITY, INFINITY}};
  for (Place& place : _placeOf) place = {};
  if (boxes.empty()) return;
  Aabb all{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
  for (const GridBox& item : boxes) {
    all.min = {std::min(all.min.x, item.box.min.x), std::min(all.min.y, item.box.min.y)};
    all.max = {std::max(all.max.x, item.box.max.x), std::max(all.max.y, item.box.max.y)};
  }
  _openCentre = (all.min + all.max) * 0.5f;
  uint32_t lastBody = 0;
  for (const GridBox& item : boxes) lastBody = std::max(lastBody, item.body);
  if (_placeOf.size() <= lastBody) _placeOf.resize(lastBody + 1);
  // Every box of the build may move before the next one (a re-laid panel resizes all its
  // blocks in one frame), each going to the short list: room for all of them now, not in play.
  _large.reserve(boxes.size() + kMaxAdded);

  _cellSize = MedianExtent(boxes, _extents);
  if (!(_cellSize > 0.f)) _cellSize = 1.f;
  _largeExtent = _cellSize * kLargeCells;
  _allLarge = boxes.size() <= kFewBoxes;
  auto isLarge = [this](const GridBox& item) { return IsLarge(item.box); };

  Aabb bounds{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
  bool anySmall = false;
  for (const GridBox& item : boxes) {
    if (isLarge(item)) {
      _large.push_back(item);
      _placeOf[item.body].kind = Place::InLarge;
      LeaveOpen(item.box);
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
  // Trimmed at both edges: a box covers exactly the cells it overlaps, wherever the grid lies and
  // however the cell size and the boxes' pitch differ in their last digits.
  _share = _cellSize * kEdgeShare;
  for (const GridBox& item : boxes) {
    if (isLarge(item)) {
      _ranges.push_back({});
      continue;
    }
    const Range range = CellsOf(item.box);
    _ranges.push_back(range);
    _placeOf[item.body] = {Place::InCells, range};
    for (int y = range.y0; y <= range.y1; ++y) {
      for (int x = range.x0; x <= range.x1; ++x) ++_cellStart[static_cast<size_t>(y) * _width + x + 1];
    }
  }
  for (size_t i = 1; i <= cellCount; ++i) _cellStart[i] += _cellStart[i - 1];
  _items.resize(_cellStart[cellCount]);
  _cellEnd.assign(_cellStart.begin(), _cellStart.end() - 1);
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Range& range = _ranges[i];
    for (int y = range.y0; y <= range.y1; ++y) {
      for (int x = range.x0; x <= range.x1; ++x)
        _items[_cellEnd[static_cast<size_t>(y) * _width + x]++] = boxes[i];
    }
  }
  _rowWords = (static_cast<size_t>(_width) + 63) / 64;
  _occupied.assign(_rowWords * _height, 0);
  // Every bit starts clear: each cell with room counts as emptied until it is marked.
  _emptiedCells = 0;
  for (size_t cell = 0; cell < cellCount; ++cell) _emptiedCells += _cellStart[cell + 1] > _cellStart[cell];
  for (size_t cell = 0; cell < cellCount; ++cell) MarkCell(cell);
}

void BoxGrid::Remove(uint32_t body) {
  if (!Contains(body)) return;
  Place& place = _placeOf[body];
  if (place.kind == Place::InLarge) {
    auto it =
        std::find_if(_large.begin(), _large.end(), [body](const GridBox& item) { return item.body == body; });
    if (it != _large.end()) {
      *it = _large.back();
      _large.pop_back();
    }
  } else {
    // The last live box of each cell fills the hole, so a cell stays one packed run.
    const Range& range = place.range;
    for (int y = range.y0; y <= range.y1; ++y) {
      for (int x = range.x0; x <= range.x1; ++x) {
        const size_t cell = static_cast<size_t>(y) * _width + x;
        for (uint32_t i = _cellStart[cell]; i < _cellEnd[cell]; ++i) {
          if (_items[i].body != body) continue;
          _items[i] = _items[--_cellEnd[cell]];
          MarkCell(cell);
          break;
        }
      }
    }
  }
  place = {};
}

BoxGrid::Range BoxGrid::CellsOf(const Aabb& box) const {
  Range range = Cover({{box.min.x + _share, box.min.y + _share}, {box.max.x - _share, box.max.y - _share}});
  range.x1 = std::max(range.x1, range.x0);
  range.y1 = std::max(range.y1, range.y0);
  return range;
}

bool BoxGrid::PutInCells(const GridBox& item, const Range& range) {
  for (int y = range.y0; y <= range.y1; ++y) {
    for (int x = range.x0; x <= range.x1; ++x) {
      const size_t cell = static_cast<size_t>(y) * _width + x;
      if (_cellEnd[cell] == _cellStart[cell + 1]) return false;
    }
  }
  for (int y = range.y0; y <= range.y1; ++y) {
    for (int x = range.x0; x <= range.x1; ++x) {
      const size_t cell = static_cast<size_t>(y) * _width + x;
      _items[_cellEnd[cell]++] = item;
      MarkCell(cell);
    }
  }
  return true;
}

void BoxGrid::Add(const GridBox& item) {
  Remove(item.body);
  if (_placeOf.size() <= item.body) _placeOf.resize(item.body + 1);
  // Only a box wholly inside the grid's bounds: Cover clips, so one outside would be filed
  // under the edge cells.
  const bool inside = item.box.min.x >= _bounds.min.x && item.box.min.y >= _bounds.min.y &&
                      item.box.max.x <= _bounds.max.x && item.box.max.y <= _bounds.max.y;
  if (_width > 0 && inside && !IsLarge(item.box)) {
    const Range range = CellsOf(item.box);
    if (PutInCells(item, range)) {
      _placeOf[item.body] = {Place::InCells, range};
      return;
    }
  }
  _placeOf[item.body].kind = Place::InLarge;
  _large.push_back(item);
  LeaveOpen(item.box);
  ++_added;
}

void BoxGrid::LeaveOpen(const Aabb& box) {
  // How far the box lies beyond the centre on each side; the farthest side is cut.
  const float beyond[4] = {box.min.x - _openCentre.x, _openCentre.x - box.max.x, box.min.y - _openCentre.y,
                           _openCentre.y - box.max.y};
  int side = 0;
  for (int i = 1; i < 4; ++i) {
    if (beyond[i] > beyond[side]) side = i;
  }
  if (!(beyond[side] > 0.f)) {
    // Over the centre (or not a number): nothing is known to be open.
    _openArea = {{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    return;
  }
  switch (side) {
    case 0:
      _openArea.max.x = std::min(_openArea.max.x, box.min.x);
      break;
    case 1:
      _openArea.min.x = std::max(_openArea.min.x, box.max.x);
      break;
    case 2:
      _openArea.max.y = std::min(_openArea.max.y, box.min.y);
      break;
    default:
      _openArea.min.y = std::max(_openArea.min.y, box.max.y);
      break;
  }
}

}  // namespace vellomar
