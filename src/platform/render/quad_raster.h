#pragma once

// The drawing of quads behind RasterizeQuads, inline so that it is built once for the processors
// every build runs on and once more for those with AVX2 (chosen at run time); see texel_blend.h for
// why it lives in a namespace named after the instruction set.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/render/software_rasterizer.h"
#include "platform/render/texel_blend.h"

namespace vellomar {
inline namespace VELLOMAR_BLEND_ISA {
namespace quad_raster_detail {

inline uint32_t LoadTexel(const uint8_t* at) {
  uint32_t texel;
  std::memcpy(&texel, at, sizeof texel);
  return texel;
}

inline constexpr int kPrefetchedRows = 32;
// The widest upright quad whose texel columns are worked out once for all its rows.
inline constexpr int kColumnsAtOnce = 1024;

inline int TexelIndex(float uv, int size) {
  return std::clamp(static_cast<int>(uv * static_cast<float>(size)), 0, size - 1);
}

// columns[i] = the byte offset in a row of span's texel for pixel i, for i < count; the eight after
// may be written too.
inline void WorkOutColumns(int32_t* columns, int count, const TexelSpan& span) {
  int i = 0;
#if defined(__AVX2__)
  // Eight at a time in 32 bits where every position fits; >> on a negative position rounds down
  // in 32 bits as in 64.
  constexpr int64_t kFits = int64_t{1} << 30;
  if (std::abs(span.u) < kFits && std::abs(span.step) * (count + 8) < kFits) {
    const auto u = static_cast<int32_t>(span.u);
    const auto step = static_cast<int32_t>(span.step);
    __m256i at = _mm256_add_epi32(
        _mm256_set1_epi32(u),
        _mm256_mullo_epi32(_mm256_set1_epi32(step), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
    const __m256i eightSteps = _mm256_set1_epi32(step * 8);
    const __m256i lastColumn = _mm256_set1_epi32(static_cast<int32_t>(span.lastColumn));
    for (; i < count; i += 8, at = _mm256_add_epi32(at, eightSteps)) {
      const __m256i column =
          _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(at, 16), _mm256_setzero_si256()), lastColumn);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(columns + i), _mm256_slli_epi32(column, 2));
    }
  }
#endif
  for (; i < count; ++i) columns[i] = static_cast<int32_t>(span.Column(i) * 4);
}

// Calls rows(from, to) for each run of the rows [y0, y1) that `share` owns, top to bottom.
template <typename Rows>
inline void ForOwnedRows(const RowShare& share, int y0, int y1, const Rows& rows) {
  if (share.bands == 1) {
    rows(y0, y1);
    return;
  }
  constexpr int kBand = RowShare::kBandRows;
  for (int band = share.FirstBandFrom(y0); band * kBand < y1; band += share.bands) {
    rows(std::max(y0, band * kBand), std::min(y1, (band + 1) * kBand));
  }
}

// kReference draws every upright row texel by texel, pixel by pixel: the bytes the fast paths are
// held to.
template <bool kReference>
inline void DrawQuad(SDL_Surface& target, const SDL_Surface& source, const SDL_Vertex* v,
                     const RowShare& share) {
  // The rows first: a thread passes over every quad but draws the rows of its own lanes only, so
  // most quads it meets are not its own.
  const float minY = std::min({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y});
  const float maxY = std::max({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y});
  // Pixels whose centres can be inside. The bounds are limited to the target before they
  // become ints: a quad reaching far off screen would overflow the conversion.
  if (!(maxY > -1.f && minY < static_cast<float>(target.h) + 1.f)) return;
  const auto pixel = [](float edge, int size) {
    return static_cast<int>(std::ceil(std::clamp(edge, -1.f, static_cast<float>(size) + 1.f) - 0.5f));
  };
  const int y0 = std::max(0, pixel(minY, target.h));
  const int y1 = std::min(target.h, pixel(maxY, target.h));
  if (y0 >= y1 || !share.OwnsAnyOf(y0, y1)) return;

  const TexelTint tint{v[0].color.r, v[0].color.g, v[0].color.b, v[0].color.a};
  if (tint.a == 0) return;
  const float ox = v[0].position.x;
  const float oy = v[0].position.y;
  const float exX = v[1].position.x - ox;
  const float exY = v[1].position.y - oy;
  const float eyX = v[3].position.x - ox;
  const float eyY = v[3].position.y - oy;
  const float det = exX * eyY - exY * eyX;
  if (std::abs(det) < 1e-6f) return;

  const float minX = std::min({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
  const float maxX = std::max({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
  if (!(maxX > -1.f && minX < static_cast<float>(target.w) + 1.f)) return;
  const int x0 = std::max(0, pixel(minX, target.w));
  const int x1 = std::min(target.w, pixel(maxX, target.w));
  if (x0 >= x1) return;

  const float u0 = v[0].tex_coord.x;
  const float du = v[1].tex_coord.x - u0;
  const float v0 = v[0].tex_coord.y;
  const float dv = v[3].tex_coord.y - v0;
  const auto* texels = static_cast<const uint8_t*>(source.pixels);
  auto* pixels = static_cast<uint8_t*>(target.pixels);
  const float inverse = 1.f / det;

  if (exY == 0.f && eyX == 0.f) {
    // Upright: the bounding box is the quad; texel columns step evenly along x (16.16 fixed
    // point), the same for every row.
    const float texelsPerPixel = du / exX * static_cast<float>(source.w);
    const float first = (u0 + (static_cast<float>(x0) + 0.5f - ox) / exX * du) * static_cast<float>(source.w);
    const int64_t start = static_cast<int64_t>(first * 65536.f);
    const int64_t step = static_cast<int64_t>(texelsPerPixel * 65536.f);
    const int64_t last = static_cast<int64_t>(source.w - 1);
    // A small quad (a particle, a ball) lands on lines of the buffer not in the cache: asking for
    // all its rows at once lets their loads overlap rather than wait in turn.
    if (y1 - y0 <= kPrefetchedRows) {
      ForOwnedRows(share, y0, y1, [&](int from, int to) {
        for (int y = from; y < to; ++y) __builtin_prefetch(pixels + y * target.pitch + x0 * 4, 1);
      });
    }
    const int count = x1 - x0;
    // Most a span's blend reads and writes back past its end (a row is at least that wide or the
    // next row follows in the buffer).
    constexpr int kSlack = 7;
    // Pixels past a span may be read and written back unchanged where they are ours: the rest of
    // its row, and past its end the next row when this thread owns it.
    const bool roomRight = target.w - x1 >= kSlack;
    const auto rows = [&](const auto& spanOf) {
      ForOwnedRows(share, y0, y1, [&](int from, int to) {
        // Copied first: a store to the pixels could alias anything read through the captures, which
        // would then be loaded again (and the blend's constants made again) for every row.
        const TexelTint rowTint = tint;
        const RowShare rowShare = share;
        const float top = oy, height = eyY, texelTop = v0, texelHeight = dv;
        const int sourceHeight = source.h, sourcePitch = source.pitch, targetPitch = target.pitch;
        const int targetRows = target.h, left = x0, pixelsInRow = count;
        const int slackAtEdge = target.w - x1;
        const bool room = roomRight;
        const uint8_t* const from0 = texels;
        uint8_t* const to0 = pixels;
        for (int y = from; y < to; ++y) {
          const float t = (static_cast<float>(y) + 0.5f - top) / height;
          const uint8_t* row = from0 + TexelIndex(texelTop + t * texelHeight, sourceHeight) * sourcePitch;
          auto* dst = reinterpret_cast<uint32_t*>(to0 + y * targetPitch) + left;
          const int slack = room || (y + 1 < targetRows && rowShare.Owns(y + 1)) ? kSlack : slackAtEdge;
          if constexpr (kReference) {
            BlendSpanOneByOne(dst, pixelsInRow, spanOf(row), rowTint);
          } else {
            BlendSpan(dst, pixelsInRow, slack, spanOf(row), rowTint);
          }
        }
      });
    };
    // Every row samples the same texel columns: they are worked out once here, and the common
    // cases get spans that need no column per pixel at all.
    const int64_t firstColumn = start >> 16;
    if (kReference) {
      rows([&](const uint8_t* row) { return TexelSpan{row, start, step, last}; });
    } else if (step == 0) {
      const int64_t column = std::clamp<int64_t>(firstColumn, 0, last) * 4;
      rows([column](const uint8_t* row) { return ConstantSpan{LoadTexel(row + column)}; });
    } else if (step == 65536 && firstColumn >= 0 && firstColumn + count - 1 <= last) {
      rows([firstColumn](const uint8_t* row) { return RunSpan{row + firstColumn * 4}; });
    } else if (count <= kColumnsAtOnce) {
      alignas(32) int32_t columns[kColumnsAtOnce + 8];
      WorkOutColumns(columns, count, TexelSpan{nullptr, start, step, last});
      rows([&columns](const uint8_t* row) { return ColumnSpan{row, columns}; });
    } else {
      rows([&](const uint8_t* row) { return TexelSpan{row, start, step, last}; });
    }
    return;
  }
  ForOwnedRows(share, y0, y1, [&](int from, int to) {
    for (int y = from; y < to; ++y) {
      const float dy = static_cast<float>(y) + 0.5f - oy;
      auto* dst = reinterpret_cast<uint32_t*>(pixels + y * target.pitch) + x0;
      for (int x = x0; x < x1; ++x, ++dst) {
        const float dx = static_cast<float>(x) + 0.5f - ox;
        const float s = (dx * eyY - dy * eyX) * inverse;
        const float t = (exX * dy - exY * dx) * inverse;
        if (s < 0.f || s >= 1.f || t < 0.f || t >= 1.f) continue;
        const uint8_t* texel =
            texels + TexelIndex(v0 + t * dv, source.h) * source.pitch + TexelIndex(u0 + s * du, source.w) * 4;
        BlendTexel(dst, LoadTexel(texel), tint);
      }
    }
  });
}

}  // namespace quad_raster_detail

// Draws every quad of `vertices` (four vertices each) over the rows `share` owns.
template <bool kReference = false>
inline void DrawQuads(SDL_Surface& target, const SDL_Surface& source, const SDL_Vertex* vertices,
                      int vertexCount, const RowShare& share) {
  for (int i = 0; i + 3 < vertexCount; i += 4)
    quad_raster_detail::DrawQuad<kReference>(target, source, vertices + i, share);
}

}  // namespace VELLOMAR_BLEND_ISA
}  // namespace vellomar
