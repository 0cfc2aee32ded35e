#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "framework/core/vec.h"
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

// Uniform grid of cells about one box's size; boxes larger than a few cells (walls) go to a short
// list that every query reads. A box leaves only its own cells when it is removed. A box added
// after the build goes back into cells where they have room (each cell keeps the room of the boxes
// it was built with, so a broken block laid out again returns to its cell), else it joins the
// short list: breaking blocks, laying them out again or re-placing a few never rebuilds the grid.
class BoxGrid {
 public:
  struct Range {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool Empty() const { return x0 > x1 || y0 > y1; }
  };

  // Boxes wider or taller than this many cells are kept in the large list.
  static constexpr float kLargeCells = 4.f;
  // So few boxes are all kept in the short list: cells sized by the median of a few walls would be
  // as large as the walls, and every query would walk them.
  static constexpr size_t kFewBoxes = 8;
  // Boxes added to the short list since the build beyond which the owner should rebuild instead.
  static constexpr size_t kMaxAdded = 32;
  // A box is not put into a cell it reaches by less than this share of a cell (blocks laid edge
  // to edge would land in four cells each); queries read the cells of their area grown by as much.
  static constexpr float kEdgeShare = 1e-2f;

  void Build(std::span<const GridBox> boxes);
  // Takes the body's box out of the cells (or the short list) it is in; nothing when absent.
  void Remove(uint32_t body);
  // Puts a box into its cells if they all have room, else in the short list until the next build.
  void Add(const GridBox& item);
  bool Contains(uint32_t body) const {
    return body < _placeOf.size() && _placeOf[body].kind != Place::Absent;
  }
  size_t AddedCount() const { return _added; }

  float CellSize() const { return _cellSize; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  Vec2 Origin() const { return _origin; }
  // Where the grid's boxes lie (empty when it has none: nothing overlaps it).
  const Aabb& Bounds() const { return _bounds; }
  std::span<const GridBox> Large() const { return _large; }

  // Calls visit(item) for every box that overlaps the area: the short list's, then those of the
  // cells the area touches (a box over several cells comes once per cell).
  template <class Visit>
  void ForEachNear(const Aabb& area, Visit&& visit) const;
  // The same for the path from p by d, grown by `reach` on every side. A long path walks a
  // cell's length at a time, reading only the cells it crosses, and stops once reached(t) says
  // what it looks for lies within the part t in [0, t] already walked.
  template <class Visit, class Reached>
  void ForEachAlong(Vec2 p, Vec2 d, float reach, Visit&& visit, Reached&& reached) const {
    ForEachAlong(p, d, PathBounds(p, d, reach), reach, visit, reached);
  }
  // The same with the path's bounds (PathBounds) worked out by the caller, who needs them too.
  template <class Visit, class Reached>
  void ForEachAlong(Vec2 p, Vec2 d, const Aabb& path, float reach, Visit&& visit, Reached&& reached) const;
  // Whether any box may overlap the area: a box of the short list does, or a cell the area reaches
  // holds a box. False means no query of the area can find anything.
  bool AnyNear(const Aabb& area) const {
    // Inside the open part of the short list (the play area between its walls) no box of it is
    // near: one test instead of one per wall.
    if (InOpen(area)) return Overlap(area, _bounds) && (_emptiedCells == 0 || AnyInCells(area));
    for (const GridBox& item : _large) {
      if (Overlap(area, item.box)) return true;
    }
    return Overlap(area, _bounds) && (_emptiedCells == 0 || AnyInCells(area));
  }
  // The bounds of the path from p by d, grown by `reach` on every side.
  static Aabb PathBounds(Vec2 p, Vec2 d, float reach) {
    const Vec2 end = p + d;
    return {{std::min(p.x, end.x) - reach, std::min(p.y, end.y) - reach},
            {std::max(p.x, end.x) + reach, std::max(p.y, end.y) + reach}};
  }

 private:
  struct Place {
    enum Kind : uint8_t { Absent, InCells, InLarge };
    Kind kind = Absent;
    Range range;
  };

  // The cells an area touches, clipped to the grid.
  Range Cover(const Aabb& area) const;
  // The cells a box is put into: those it overlaps by more than the edge share.
  Range CellsOf(const Aabb& box) const;
  bool IsLarge(const Aabb& box) const {
    return _allLarge || box.max.x - box.min.x > _largeExtent || box.max.y - box.min.y > _largeExtent;
  }
  bool InOpen(const Aabb& area) const {
    return (area.min.x > _openArea.min.x) & (area.max.x < _openArea.max.x) & (area.min.y > _openArea.min.y) &
           (area.max.y < _openArea.max.y);
  }
  // Takes the box out of the open area, cutting it on the side the box lies beyond.
  void LeaveOpen(const Aabb& box);
  // Puts a box into the cells of `range` if each has room left from the build.
  bool PutInCells(const GridBox& item, const Range& range);
  std::span<const GridBox> Cell(int x, int y) const {
    const size_t index = static_cast<size_t>(y) * _width + x;
    return {_items.data() + _cellStart[index], _items.data() + _cellEnd[index]};
  }
  template <class Visit>
  void ForEachInCells(const Aabb& area, Visit&& visit) const;
  // Whether a cell ForEachInCells would read for the area holds a box. Balls among broken blocks
  // mostly cross empty cells: a bit per cell answers for a whole row of them at once. Asked only
  // once a cell is emptied: before that the bounds tell as much.
  bool AnyInCells(const Aabb& area) const;
  void MarkCell(size_t cell) {
    const bool held = _cellEnd[cell] > _cellStart[cell];
    uint64_t& word = _occupied[cell / _width * _rowWords + cell % _width / 64];
    const uint64_t bit = uint64_t{1} << (cell % _width % 64);
    // Only a cell that had boxes at the build can hold one: the others never count.
    const bool room = _cellStart[cell + 1] > _cellStart[cell];
    if (room) _emptiedCells += ((word & bit) != 0) - static_cast<size_t>(held);
    word = held ? word | bit : word & ~bit;
  }

  float _cellSize = 1.f;
  float _inverseCell = 1.f;
  float _share = 0.f;
  float _largeExtent = 0.f;
  // A box no box of the short list reaches into, about the middle of what the grid was built with.
  Vec2 _openCentre;
  Aabb _openArea{{-INFINITY, -INFINITY}, {INFINITY, INFINITY}};
  bool _allLarge = false;
  Vec2 _origin;
  Aabb _bounds{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
  int _width = 0;
  int _height = 0;
  size_t _added = 0;
  std::vector<uint32_t> _cellStart{0};
  std::vector<uint32_t> _cellEnd;
  // A bit per cell, set while it holds a box: each row of cells in _rowWords words.
  std::vector<uint64_t> _occupied;
  size_t _rowWords = 0;
  // Cells with room that hold no box now: while none are (a grid standing whole) the bits cannot
  // tell anything the bounds do not.
  size_t _emptiedCells = 0;
  std::vector<GridBox> _items;
  std::vector<GridBox> _large;
  std::vector<Place> _placeOf;  // by body
  std::vector<float> _extents;
  std::vector<Range> _ranges;
};

// Defined here: every sweep of the step asks them.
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

template <class Visit>
void BoxGrid::ForEachInCells(const Aabb& area, Visit&& visit) const {
  const Range range = Cover({area.min - Vec2{_share, _share}, area.max + Vec2{_share, _share}});
  if (range.Empty()) return;
  // Row by row as one loop: the few cells of a query vary in their count, and one loop's end is
  // mispredicted once where a loop per row would be once a row.
  const int columns = range.x1 - range.x0 + 1;
  const size_t wrap = static_cast<size_t>(_width - columns) + 1;
  int x = range.x0;
  size_t cell = static_cast<size_t>(range.y0) * _width + range.x0;
  for (int left = columns * (range.y1 - range.y0 + 1); left > 0; --left) {
    for (uint32_t i = _cellStart[cell], end = _cellEnd[cell]; i < end; ++i) {
      if (Overlap(area, _items[i].box)) visit(_items[i]);
    }
    const bool rowEnds = x == range.x1;
    x = rowEnds ? range.x0 : x + 1;
    cell += rowEnds ? wrap : 1;
  }
}

inline bool BoxGrid::AnyInCells(const Aabb& area) const {
  const Range range = Cover({area.min - Vec2{_share, _share}, area.max + Vec2{_share, _share}});
  if (range.Empty()) return false;
  const size_t first = static_cast<size_t>(range.x0) / 64;
  const size_t last = static_cast<size_t>(range.x1) / 64;
  const uint64_t low = ~uint64_t{0} << (range.x0 % 64);
  const uint64_t high = ~uint64_t{0} >> (63 - range.x1 % 64);
  uint64_t any = 0;
  if (_rowWords == 1) {
    // A row in one word (the match's grid): the rows first, the columns once.
    for (int y = range.y0; y <= range.y1; ++y) any |= _occupied[static_cast<size_t>(y)];
    return (any & low & high) != 0;
  }
  for (int y = range.y0; y <= range.y1; ++y) {
    const uint64_t* const row = _occupied.data() + static_cast<size_t>(y) * _rowWords;
    if (first == last) {
      any |= row[first] & low & high;
      continue;
    }
    any |= row[first] & low;
    for (size_t word = first + 1; word < last; ++word) any |= row[word];
    any |= row[last] & high;
  }
  return any != 0;
}

template <class Visit>
void BoxGrid::ForEachNear(const Aabb& area, Visit&& visit) const {
  if (!InOpen(area)) {
    for (const GridBox& item : _large) {
      if (Overlap(area, item.box)) visit(item);
    }
  }
  if (Overlap(area, _bounds)) ForEachInCells(area, visit);
}

template <class Visit, class Reached>
void BoxGrid::ForEachAlong(Vec2 p, Vec2 d, const Aabb& path, float reach, Visit&& visit,
                           Reached&& reached) const {
  auto around = [reach](Vec2 a, Vec2 b) {
    return Aabb{{std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach},
                {std::max(a.x, b.x) + reach, std::max(a.y, b.y) + reach}};
  };
  if (!InOpen(path)) {
    for (const GridBox& item : _large) {
      if (Overlap(path, item.box)) visit(item);
    }
  }
  if (!Overlap(path, _bounds)) return;
  // A path of a cell or two (the common case) reads the cells of its bounds at once.
  const float length = std::max(std::fabs(d.x), std::fabs(d.y));
  if (length <= 2.f * _cellSize) {
    ForEachInCells(path, visit);
    return;
  }
  const Aabb gridArea{{_origin.x - reach, _origin.y - reach},
                      {_origin.x + _width * _cellSize + reach, _origin.y + _height * _cellSize + reach}};
  float t0, t1;
  int axis;
  if (!SlabInterval(Segment::Of(p, d), gridArea, t0, t1, axis)) return;
  t0 = std::max(t0, 0.f);
  t1 = std::min(t1, 1.f);
  if (t0 > t1) return;
  constexpr int kMaxChunks = 4096;
  const int chunks = std::clamp(static_cast<int>(length * (t1 - t0) * _inverseCell) + 1, 1, kMaxChunks);
  const float step = (t1 - t0) / static_cast<float>(chunks);
  for (int k = 0; k < chunks; ++k) {
    const float ta = t0 + step * static_cast<float>(k);
    const float tb = k + 1 == chunks ? t1 : ta + step;
    ForEachInCells(around(p + d * ta, p + d * tb), visit);
    if (reached(tb)) return;
  }
}

}  // namespace vellomar
