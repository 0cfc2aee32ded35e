#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__AVX2__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

// Everything here is inline and built with the instruction set of the file that includes it: the
// rasteriser is built twice, once for every x86-64 processor and once for AVX2. The namespace named
// after the set keeps the two builds of each function apart (one name, one definition).
#if defined(__AVX2__)
#define VELLOMAR_BLEND_ISA avx2
#else
#define VELLOMAR_BLEND_ISA baseline
#endif

namespace vellomar {
inline namespace VELLOMAR_BLEND_ISA {

// Blending of RGBA32 texels (red in the lowest byte of a word, alpha in the highest) over RGBA32
// pixels for the software rasteriser: the texel tinted (each channel times the tint's, rounded),
// then source over destination with one rounding per channel. Every path gives the same bytes.

struct TexelTint {
  uint32_t r = 255, g = 255, b = 255, a = 255;
  bool white() const { return (r & g & b & a) == 255; }
};

// x * y / 255, rounded, for bytes.
inline uint32_t Mul255(uint32_t x, uint32_t y) {
  const uint32_t product = x * y + 128;
  return (product + (product >> 8)) >> 8;
}

// Mul255's rounding on the two 16-bit lanes of a word at once (values up to 255 × 255).
inline uint32_t Div255Lanes(uint32_t lanes) {
  lanes += 0x00800080u;
  return ((lanes + ((lanes >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

inline void BlendTexel(uint32_t* dst, uint32_t texel, const TexelTint& tint) {
  const uint32_t alpha = Mul255(texel >> 24, tint.a);
  if (alpha == 0) return;
  const uint32_t source = Mul255(texel & 0xFFu, tint.r) | Mul255((texel >> 8) & 0xFFu, tint.g) << 8 |
                          Mul255((texel >> 16) & 0xFFu, tint.b) << 16 | alpha << 24;
  if (alpha == 255) {
    *dst = source;
    return;
  }
  const uint32_t keep = 255 - alpha;
  const uint32_t under = *dst;
  const uint32_t redBlue = (source & 0x00FF00FFu) * alpha + (under & 0x00FF00FFu) * keep;
  // The alpha lane takes the source's alpha whole: a over b is a + b × (1 − a).
  const uint32_t greenAlpha =
      (((source >> 8) & 0xFFu) | 0x00FF0000u) * alpha + ((under >> 8) & 0x00FF00FFu) * keep;
  *dst = Div255Lanes(redBlue) | Div255Lanes(greenAlpha) << 8;
}

// The texels of one row of an upright quad, by pixel: pixel i takes the texel of `row` at column
// clamp((u + i × step) >> 16, 0, lastColumn) (16.16 fixed point).
struct TexelSpan {
  const uint8_t* row;
  int64_t u;
  int64_t step;
  int64_t lastColumn;

  int64_t Column(int i) const { return std::clamp<int64_t>((u + i * step) >> 16, 0, lastColumn); }
  uint32_t operator()(int i) const {
    uint32_t texel;
    std::memcpy(&texel, row + Column(i) * 4, sizeof texel);
    return texel;
  }
};

// The texels of one row of an upright quad from its columns worked out once for the quad (every row
// of an upright quad samples the same columns): pixel i takes the texel at byte `columns[i]` of `row`.
// Fetched one by one even with AVX2: a gather is fewer instructions but was slower in wall time on
// the processor we measure on.
struct ColumnSpan {
  const uint8_t* row;
  const int32_t* columns;

  uint32_t operator()(int i) const {
    uint32_t texel;
    std::memcpy(&texel, row + columns[i], sizeof texel);
    return texel;
  }
};

// A row drawn 1:1: pixel i takes the texel i places after `first`.
struct RunSpan {
  const uint8_t* first;

  uint32_t operator()(int i) const {
    uint32_t texel;
    std::memcpy(&texel, first + static_cast<std::ptrdiff_t>(i) * 4, sizeof texel);
    return texel;
  }
};

// A row whose every pixel takes one texel (a plain rectangle, a stretched column).
struct ConstantSpan {
  uint32_t texel;

  uint32_t operator()(int) const { return texel; }
};

namespace texel_blend_detail {

// Eight texels of a span from pixel i on, all eight inside it.
#if defined(__AVX2__)
template <typename Span>
inline __m256i EightTexels(const Span& texels, int i) {
  return _mm256_setr_epi32(static_cast<int>(texels(i)), static_cast<int>(texels(i + 1)),
                           static_cast<int>(texels(i + 2)), static_cast<int>(texels(i + 3)),
                           static_cast<int>(texels(i + 4)), static_cast<int>(texels(i + 5)),
                           static_cast<int>(texels(i + 6)), static_cast<int>(texels(i + 7)));
}
inline __m256i EightTexels(const RunSpan& texels, int i) {
  return _mm256_loadu_si256(
      reinterpret_cast<const __m256i*>(texels.first + static_cast<std::ptrdiff_t>(i) * 4));
}
inline __m256i EightTexels(const ConstantSpan& texels, int) {
  return _mm256_set1_epi32(static_cast<int>(texels.texel));
}

// The texels of pixels i to count - 1 (fewer than eight); the lanes past them take none.
inline __m256i LanesBefore(int count) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}
template <typename Span>
inline __m256i LastTexels(const Span& texels, int i, int count) {
  alignas(32) int lanes[8] = {};
  for (int k = 0; k < count - i; ++k) lanes[k] = static_cast<int>(texels(i + k));
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes));
}
inline __m256i LastTexels(const RunSpan& texels, int i, int count) {
  // A masked load reads nothing past the span.
  return _mm256_maskload_epi32(
      reinterpret_cast<const int*>(texels.first + static_cast<std::ptrdiff_t>(i) * 4),
      LanesBefore(count - i));
}
inline __m256i LastTexels(const ConstantSpan& texels, int i, int count) {
  return _mm256_and_si256(EightTexels(texels, i), LanesBefore(count - i));
}
#endif

#if defined(__SSE2__)
// Four texels from pixel i on; lanes past the span's `count` pixels take none (transparent).
template <typename Span>
inline __m128i FourTexels(const Span& texels, int i, int count) {
  const int n = count - i;
  return _mm_setr_epi32(static_cast<int>(texels(i)), n > 1 ? static_cast<int>(texels(i + 1)) : 0,
                        n > 2 ? static_cast<int>(texels(i + 2)) : 0,
                        n > 3 ? static_cast<int>(texels(i + 3)) : 0);
}
inline __m128i FourTexels(const RunSpan& texels, int i, int count) {
  if (count - i < 4) return FourTexels<RunSpan>(texels, i, count);
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels.first + static_cast<std::ptrdiff_t>(i) * 4));
}
#endif

#if defined(__SSE2__)
// Mul255's rounding on eight 16-bit lanes: for every product of two bytes, ((x + 128) × 257) >> 16
// is exactly Mul255's (x + 128 + ((x + 128) >> 8)) >> 8.
inline __m128i Div255(__m128i x) {
  return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Two pixels widened to 16 bits a channel, blended as BlendTexel does.
inline __m128i BlendTwo(__m128i texels, __m128i under, __m128i tint, __m128i alphaLane, __m128i colourLanes) {
  const __m128i source = Div255(_mm_mullo_epi16(texels, tint));  // alpha lane: the blend's alpha
  __m128i alpha = _mm_shufflelo_epi16(source, 0xFF);
  alpha = _mm_shufflehi_epi16(alpha, 0xFF);
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  // The alpha lane of the source counts whole, as a over b is a + b × (1 − a).
  const __m128i whole = _mm_or_si128(_mm_and_si128(source, colourLanes), alphaLane);
  return Div255(_mm_add_epi16(_mm_mullo_epi16(whole, alpha), _mm_mullo_epi16(under, keep)));
}
#endif

#if defined(__AVX2__)
inline __m256i Div255(__m256i x) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// Four pixels widened to 16 bits a channel (two in each 128-bit lane), blended as BlendTexel does.
inline __m256i BlendFour(__m256i texels, __m256i under, __m256i tint, __m256i alphaLane,
                         __m256i colourLanes) {
  const __m256i source = Div255(_mm256_mullo_epi16(texels, tint));
  __m256i alpha = _mm256_shufflelo_epi16(source, 0xFF);
  alpha = _mm256_shufflehi_epi16(alpha, 0xFF);
  const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
  const __m256i whole = _mm256_or_si256(_mm256_and_si256(source, colourLanes), alphaLane);
  return Div255(_mm256_add_epi16(_mm256_mullo_epi16(whole, alpha), _mm256_mullo_epi16(under, keep)));
}
#endif

}  // namespace texel_blend_detail

// BlendSpan pixel by pixel: the reference the fast path is held to.
template <typename Span>
inline void BlendSpanOneByOne(uint32_t* dst, int count, const Span& texels, const TexelTint& tint) {
  for (int i = 0; i < count; ++i) BlendTexel(dst + i, texels(i), tint);
}

// Eight pixels at a time where the processor has AVX2, four where it has SSE2, else pixel by pixel.
// The last few pixels are blended eight (or four) at a time too when `slack` (how many pixels after
// the span may be read and written back unchanged) is 7 (or 3) or more, else one by one. Inlined: it runs for
// every row of every quad.
template <typename Span>
[[gnu::always_inline]] inline void BlendSpan(uint32_t* dst, int count, int slack, const Span& texels,
                                             const TexelTint& tint) {
  if constexpr (std::is_same_v<Span, ConstantSpan>) {
    // One texel: nothing to draw, or (opaque once tinted) the same colour over every pixel.
    const uint32_t alpha = Mul255(texels.texel >> 24, tint.a);
    if (alpha == 0) return;
    if (alpha == 255) {
      uint32_t colour = 0;
      BlendTexel(&colour, texels.texel, tint);
      std::fill_n(dst, count, colour);
      return;
    }
  }
#if defined(__SSE2__)
  using namespace texel_blend_detail;
  const __m128i zero = _mm_setzero_si128();
  const __m128i tintLanes =
      _mm_setr_epi16(static_cast<int16_t>(tint.r), static_cast<int16_t>(tint.g), static_cast<int16_t>(tint.b),
                     static_cast<int16_t>(tint.a), static_cast<int16_t>(tint.r), static_cast<int16_t>(tint.g),
                     static_cast<int16_t>(tint.b), static_cast<int16_t>(tint.a));
  const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
  const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
  const bool white = tint.white();
  int i = 0;
#if defined(__AVX2__)
  // Eight at a time while eight are left; the SSE2 loop below takes what is left.
  {
    const __m256i zero8 = _mm256_setzero_si256();
    const __m256i tint8 = _mm256_broadcastsi128_si256(tintLanes);
    const __m256i alphaLane8 = _mm256_broadcastsi128_si256(alphaLane);
    const __m256i colourLanes8 = _mm256_broadcastsi128_si256(colourLanes);
    const auto blendEight = [&](__m256i eight, uint32_t* to) {
      const __m256i alphas = _mm256_srli_epi32(eight, 24);
      if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, zero8)) == -1) return;
      auto* at = reinterpret_cast<__m256i*>(to);
      if (white && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, _mm256_set1_epi32(255))) == -1) {
        _mm256_storeu_si256(at, eight);
        return;
      }
      const __m256i under = _mm256_loadu_si256(at);
      // Unpacking and packing work within each 128-bit lane, so the pixels come back in order.
      const __m256i low = BlendFour(_mm256_unpacklo_epi8(eight, zero8), _mm256_unpacklo_epi8(under, zero8),
                                    tint8, alphaLane8, colourLanes8);
      const __m256i high = BlendFour(_mm256_unpackhi_epi8(eight, zero8), _mm256_unpackhi_epi8(under, zero8),
                                     tint8, alphaLane8, colourLanes8);
      _mm256_storeu_si256(at, _mm256_packus_epi16(low, high));
    };
    for (; i + 8 <= count; i += 8) blendEight(EightTexels(texels, i), dst + i);
    // The last one to seven pixels in one go where seven after the span may be written back.
    if (i < count && slack >= 7) {
      blendEight(LastTexels(texels, i, count), dst + i);
      i = count;
    }
  }
#endif
  const int whole = slack >= 3 ? count : count & ~3;
  for (; i < whole; i += 4) {
    // Lanes past the span take no texel: transparent, they leave their pixels as they are.
    const __m128i four = FourTexels(texels, i, count);
    const __m128i alphas = _mm_srli_epi32(four, 24);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xFFFF) continue;
    auto* at = reinterpret_cast<__m128i*>(dst + i);
    if (white && _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, _mm_set1_epi32(255))) == 0xFFFF) {
      _mm_storeu_si128(at, four);
      continue;
    }
    const __m128i under = _mm_loadu_si128(at);
    const __m128i low = BlendTwo(_mm_unpacklo_epi8(four, zero), _mm_unpacklo_epi8(under, zero), tintLanes,
                                 alphaLane, colourLanes);
    const __m128i high = BlendTwo(_mm_unpackhi_epi8(four, zero), _mm_unpackhi_epi8(under, zero), tintLanes,
                                  alphaLane, colourLanes);
    _mm_storeu_si128(at, _mm_packus_epi16(low, high));
  }
  for (; i < count; ++i) BlendTexel(dst + i, texels(i), tint);
#else
  BlendSpanOneByOne(dst, count, texels, tint);
#endif
}

}  // namespace VELLOMAR_BLEND_ISA
}  // namespace vellomar
