/*
 * Draws quads and plain fills into an RGBA32 surface, limited to the rows a RowShare owns.
 * RasterizeQuads picks the AVX2 build of DrawQuads when it is compiled in and the processor has
 * it, and otherwise falls to the baseline; the reference runs the template's other variant. None
 * of them keeps state between calls apart from the cached processor check.
 */
#include "platform/render/software_rasterizer.h"

#include <SDL.h>

#include "platform/render/quad_raster.h"

namespace vellomar {

#if defined(VELLOMAR_HAS_AVX2_RASTERIZER)
// software_rasterizer_avx2.cpp: the same drawing, built for AVX2.
void DrawQuadsAvx2(SDL_Surface& target, const SDL_Surface& source, const SDL_Vertex* vertices,
                   int vertexCount, const RowShare& share);
#endif

namespace {

// RGBA32 names the byte order R, G, B, A in memory, whatever the machine's endianness.
bool Rgba32(const SDL_Surface& surface) { return surface.format->format == SDL_PIXELFORMAT_RGBA32; }

}  // namespace

bool RasterizesWithAvx2() {
#if defined(VELLOMAR_HAS_AVX2_RASTERIZER)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2;
#else
  return false;
#endif
}

void FillRows(SDL_Surface& target, uint32_t pixel, const RowShare& share) {
  // Each run of owned rows becomes one full-width rectangle, so threads with different shares
  // never fill the same row.
  quad_raster_detail::ForOwnedRows(share, 0, target.h, [&](int from, int to) {
    SDL_Rect rows{0, from, target.w, to - from};
    SDL_FillRect(&target, &rows, pixel);
  });
}

void RasterizeQuads(SDL_Surface& target, const SDL_Surface& source, const SDL_Vertex* vertices,
                    int vertexCount, const RowShare& share) {
#if defined(VELLOMAR_HAS_AVX2_RASTERIZER)
  if (RasterizesWithAvx2()) {
    // Surfaces of another pixel format are left undrawn, without an error.
    if (Rgba32(target) && Rgba32(source)) DrawQuadsAvx2(target, source, vertices, vertexCount, share);
    return;
  }
#endif
  RasterizeQuadsBaseline(target, source, vertices, vertexCount, share);
}

void RasterizeQuadsBaseline(SDL_Surface& target, const SDL_Surface& source, const SDL_Vertex* vertices,
                            int vertexCount, const RowShare& share) {
  if (Rgba32(target) && Rgba32(source)) DrawQuads(target, source, vertices, vertexCount, share);
}

void RasterizeQuadsReference(SDL_Surface& target, const SDL_Surface& source, const SDL_Vertex* vertices,
                             int vertexCount) {
  // A default RowShare is band 0 of 1 and so owns every row.
  if (Rgba32(target) && Rgba32(source)) DrawQuads<true>(target, source, vertices, vertexCount, RowShare{});
}

}  // namespace vellomar
