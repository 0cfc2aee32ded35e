#include "platform/render/texel_blend.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace vellomar {
namespace {

constexpr uint32_t Rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  return r | g << 8 | b << 16 | a << 24;
}

TEST(TexelBlendTest, KnownBlends) {
  struct Case {
    const char* what;
    uint32_t texel;
    TexelTint tint;
    uint32_t under;
    uint32_t expected;
  };
  const Case cases[] = {
      {"half white over black", Rgba(255, 255, 255, 128), {}, Rgba(0, 0, 0, 255), Rgba(128, 128, 128, 255)},
      {"opaque replaces", Rgba(10, 20, 30, 255), {}, Rgba(200, 200, 200, 255), Rgba(10, 20, 30, 255)},
      {"transparent keeps", Rgba(10, 20, 30, 0), {}, Rgba(1, 2, 3, 4), Rgba(1, 2, 3, 4)},
      {"tint multiplies",
       Rgba(255, 255, 255, 255),
       {255, 128, 0, 255},
       Rgba(9, 9, 9, 255),
       Rgba(255, 128, 0, 255)},
      {"tint alpha halves",
       Rgba(0, 0, 255, 255),
       {255, 255, 255, 128},
       Rgba(255, 0, 0, 255),
       Rgba(127, 0, 128, 255)},
      {"over transparent", Rgba(255, 0, 0, 128), {}, Rgba(0, 0, 0, 0), Rgba(128, 0, 0, 128)},
  };
  for (const Case& c : cases) {
    uint32_t pixel = c.under;
    BlendSpan(&pixel, 1, 0, TexelSpan{reinterpret_cast<const uint8_t*>(&c.texel), 0, 0, 0}, c.tint);
    EXPECT_EQ(pixel, c.expected) << c.what;
    pixel = c.under;
    BlendTexel(&pixel, c.texel, c.tint);
    EXPECT_EQ(pixel, c.expected) << c.what << ", one texel";
  }
}

// The eight- and four-at-a-time paths give the bytes of the pixel-by-pixel one, whichever way the
// texels are fetched, for every length (the last few pixels eight or four at a time only where
// there is room after the span), stretched, shrunk and clamped texel columns, white and tinted, and
// change nothing past the span.
TEST(TexelBlendTest, FastSpansMatchThePixelByPixelBlend) {
  std::mt19937 random(5);
  std::uniform_int_distribution<uint32_t> byte(0, 255);
  const auto texelOf = [&] {
    // Whole transparency, whole opacity and white texels are the common ones.
    const uint32_t kind = byte(random) % 4;
    const uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : byte(random);
    return kind == 2 ? Rgba(255, 255, 255, alpha) : Rgba(byte(random), byte(random), byte(random), alpha);
  };
  std::array<uint32_t, 64> row{};
  const std::vector<TexelTint> tints = {
      {}, {255, 217, 140, 255}, {255, 255, 255, 90}, {0, 0, 0, 0}, {12, 200, 99, 254}};
  const int64_t steps[] = {65536, 65536 / 3, 65536 * 5 / 2, 0, -65536};
  constexpr uint32_t kCanary = 0xDEADBEEFu;
  for (int round = 0; round < 40; ++round) {
    for (uint32_t& texel : row) texel = texelOf();
    for (int count = 0; count <= 17; ++count) {
      for (const int64_t step : steps) {
        for (const TexelTint& tint : tints) {
          const TexelSpan span{reinterpret_cast<const uint8_t*>(row.data()), 65536 * 3 + 1234, step, 40};
          for (const int slack : {0, 3, 7}) {
            // Seven canaries after the span: read and written back by the fast path when it may.
            std::vector<uint32_t> fast(static_cast<size_t>(count) + 7), slow(fast.size());
            for (size_t i = 0; i < fast.size(); ++i)
              fast[i] = slow[i] = i < static_cast<size_t>(count)
                                      ? Rgba(byte(random), byte(random), byte(random), byte(random))
                                      : kCanary;
            const std::vector<uint32_t> under = fast;
            BlendSpanOneByOne(slow.data(), count, span, tint);
            BlendSpan(fast.data(), count, slack, span, tint);
            ASSERT_EQ(fast, slow) << "round " << round << " count " << count << " step " << step << " slack "
                                  << slack;
            // The same texels by columns worked out beforehand, side by side, or all one texel.
            std::array<int32_t, 24> columns{};
            for (int i = 0; i < count; ++i)
              columns[static_cast<size_t>(i)] = static_cast<int32_t>(span.Column(i) * 4);
            fast = under;
            BlendSpan(fast.data(), count, slack, ColumnSpan{span.row, columns.data()}, tint);
            ASSERT_EQ(fast, slow) << "by columns: round " << round << " count " << count << " step " << step;
            if (step == 65536) {
              fast = under;
              BlendSpan(fast.data(), count, slack, RunSpan{span.row + span.Column(0) * 4}, tint);
              ASSERT_EQ(fast, slow) << "side by side: round " << round << " count " << count;
            } else if (step == 0) {
              fast = under;
              BlendSpan(fast.data(), count, slack, ConstantSpan{span(0)}, tint);
              ASSERT_EQ(fast, slow) << "one texel: round " << round << " count " << count;
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace vellomar
