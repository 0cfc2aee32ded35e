#include "platform/render/software_rasterizer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace vellomar {
namespace {

struct Surface {
  Surface(int width, int height)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)) {}
  ~Surface() { SDL_FreeSurface(surface); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  SDL_Surface* surface;
};

std::vector<uint8_t> Pixels(const SDL_Surface& surface) {
  const auto* bytes = static_cast<const uint8_t*>(surface.pixels);
  return {bytes, bytes + static_cast<size_t>(surface.pitch) * static_cast<size_t>(surface.h)};
}

// The quads as the renderer makes them: upright or turned, a full-screen background among them,
// tinted and see-through, from a texture of mixed transparency.
std::vector<SDL_Vertex> Quads(int width, int height) {
  std::mt19937 random(9);
  std::uniform_real_distribution<float> x(-30.f, width + 30.f), y(-30.f, height + 30.f), size(1.f, 90.f),
      unit(0.f, 1.f);
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<SDL_Vertex> vertices;
  for (int i = 0; i < 1500; ++i) {
    const bool background = i == 0;
    const float cx = background ? width * 0.5f : x(random);
    const float cy = background ? height * 0.5f : y(random);
    const float hx = background ? width * 0.5f : size(random) * 0.5f;
    const float hy = background ? height * 0.5f : size(random) * 0.5f;
    const float turn = i % 4 == 0 ? unit(random) * 6.283f : 0.f;
    const float c = std::cos(turn), s = std::sin(turn);
    const SDL_Color tint =
        i % 3 == 0 ? SDL_Color{255, 255, 255, 255}
                   : SDL_Color{static_cast<Uint8>(byte(random)), static_cast<Uint8>(byte(random)),
                               static_cast<Uint8>(byte(random)), static_cast<Uint8>(byte(random))};
    const float u0 = unit(random) * 0.5f, v0 = unit(random) * 0.5f;
    const float corners[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    const float uv[4][2] = {{u0, v0}, {u0 + 0.5f, v0}, {u0 + 0.5f, v0 + 0.5f}, {u0, v0 + 0.5f}};
    for (int k = 0; k < 4; ++k) {
      const float px = corners[k][0] * c + corners[k][1] * s;
      const float py = -corners[k][0] * s + corners[k][1] * c;
      vertices.push_back(SDL_Vertex{{cx + px, cy + py}, tint, {uv[k][0], uv[k][1]}});
    }
  }
  return vertices;
}

// The AVX2 build gives the bytes of the baseline one, whole and shared out by rows.
TEST(SoftwareRasterizerTest, EveryBuildAndShareGivesTheSamePixels) {
  constexpr int kWidth = 301;
  constexpr int kHeight = 211;
  Surface texture(64, 64);
  std::mt19937 random(4);
  std::uniform_int_distribution<uint32_t> word;
  auto* texels = static_cast<uint32_t*>(texture.surface->pixels);
  for (int i = 0; i < 64 * 64; ++i) {
    const uint32_t kind = i % 7;
    const uint32_t texel = word(random);
    texels[i] = kind == 0 ? texel & 0x00FFFFFFu : kind == 1 ? texel | 0xFF000000u : texel;
  }
  const std::vector<SDL_Vertex> quads = Quads(kWidth, kHeight);
  const int count = static_cast<int>(quads.size());

  Surface baseline(kWidth, kHeight);
  SDL_FillRect(baseline.surface, nullptr, 0x80402010u);
  RasterizeQuadsBaseline(*baseline.surface, *texture.surface, quads.data(), count);
  Surface best(kWidth, kHeight);
  SDL_FillRect(best.surface, nullptr, 0x80402010u);
  RasterizeQuads(*best.surface, *texture.surface, quads.data(), count);
  Surface shared(kWidth, kHeight);
  SDL_FillRect(shared.surface, nullptr, 0x80402010u);
  for (int band = 0; band < 3; ++band)
    RasterizeQuads(*shared.surface, *texture.surface, quads.data(), count, RowShare{band, 3});

  const std::vector<uint8_t> expected = Pixels(*baseline.surface);
  EXPECT_EQ(Pixels(*best.surface), expected) << (RasterizesWithAvx2() ? "AVX2" : "baseline") << " build";
  EXPECT_EQ(Pixels(*shared.surface), expected);
  Surface untouched(kWidth, kHeight);
  SDL_FillRect(untouched.surface, nullptr, 0x80402010u);
  EXPECT_NE(Pixels(*untouched.surface), expected) << "the quads drew something";
}

}  // namespace
}  // namespace vellomar
