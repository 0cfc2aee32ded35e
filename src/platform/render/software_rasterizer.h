#pragma once

#include <cstdint>

struct SDL_Surface;
struct SDL_Vertex;

namespace vellomar {

// Draws textured, tinted quads straight into an RGBA32 surface with alpha blending, far
// faster than a general triangle rasteriser: every quad the renderer makes is a
// parallelogram (sprites, rectangles, lines, glyphs) of one colour, sampled nearest.
// Vertices come four per quad: top-left, top-right, bottom-right, bottom-left before any
// turn. A pixel is covered when its centre lies inside the quad.
//
// Threads may share a target by rows: `band` of `bands` draws only the rows of the bands of
// kBandRows it owns (every bands-th, starting at its own) and never touches another's, so threads
// drawing the same quads give the pixels one thread gives.
struct RowShare {
  static constexpr int kBandRows = 16;
  int band = 0;
  int bands = 1;

  bool Owns(int row) const { return bands == 1 || (row / kBandRows) % bands == band; }
  // The first band of this share holding `row` or a row below it (rows are not negative).
  int FirstBandFrom(int row) const {
    const int first = row / kBandRows;
    return first + ((band - first) % bands + bands) % bands;
  }
  // Whether any of the rows [from, to) is this share's.
  bool OwnsAnyOf(int from, int to) const { return bands == 1 || FirstBandFrom(from) * kBandRows < to; }
};

// Fills the rows `share` owns with `pixel`, a value of the target's format.
void FillRows(SDL_Surface& target, uint32_t pixel, const RowShare& share = {});

void RasterizeQuads(SDL_Surface& target, const SDL_Surface& source, const SDL_Vertex* vertices,
                    int vertexCount, const RowShare& share = {});

// RasterizeQuads draws with AVX2 where the processor has it, with the pixels of the instructions
// every processor has; these two let a test hold it to that.
bool RasterizesWithAvx2();
void RasterizeQuadsBaseline(SDL_Surface& target, const SDL_Surface& source, const SDL_Vertex* vertices,
                            int vertexCount, const RowShare& share = {});
// Every pixel on its own, every texel looked up on its own: slow, and the bytes every faster path
// must give.
void RasterizeQuadsReference(SDL_Surface& target, const SDL_Surface& source, const SDL_Vertex* vertices,
                             int vertexCount);

}  // namespace vellomar
