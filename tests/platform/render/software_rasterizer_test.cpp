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

// Upright quads of the kinds the rasteriser draws on paths of their own, tinted white, opaque and
// see-through: drawn 1:1 (some running off the texture's edge, so their columns clamp), one texel
// stretched over the whole quad (a plain rectangle), columns stretched and shrunk, and spans that
// end at the target's right edge or a pixel or two before it.
std::vector<SDL_Vertex> UprightQuads(int width, int height, int textureSize) {
  std::mt19937 random(17);
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  std::uniform_int_distribution<int> size(1, 70), byte(0, 255);
  const float texel = 1.f / static_cast<float>(textureSize);
  std::vector<SDL_Vertex> vertices;
  for (int i = 0; i < 600; ++i) {
    const int kind = i % 4;
    const float w = static_cast<float>(size(random)), h = static_cast<float>(size(random));
    float x = unit(random) * static_cast<float>(width) - 10.f;
    if (i % 5 == 0) x = static_cast<float>(width) - w + static_cast<float>(i % 3);  // at the right edge
    const float y = unit(random) * static_cast<float>(height) - 10.f;
    const float u0 = std::floor(unit(random) * static_cast<float>(textureSize)) * texel;
    const float v0 = unit(random) * 0.5f;
    const float du = kind == 0 ? w * texel : kind == 1 ? 0.f : (0.1f + unit(random)) * 0.5f;
    const float dv = kind == 1 ? 0.f : 0.4f;
    const SDL_Color tint =
        i % 3 == 0   ? SDL_Color{255, 255, 255, 255}
        : i % 3 == 1 ? SDL_Color{static_cast<Uint8>(byte(random)), 90, 200, 255}
                     : SDL_Color{200, static_cast<Uint8>(byte(random)), 40, static_cast<Uint8>(byte(random))};
    const float corners[4][2] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    const float uv[4][2] = {{u0, v0}, {u0 + du, v0}, {u0 + du, v0 + dv}, {u0, v0 + dv}};
    for (int k = 0; k < 4; ++k)
      vertices.push_back(SDL_Vertex{{corners[k][0], corners[k][1]}, tint, {uv[k][0], uv[k][1]}});
  }
  return vertices;
}

// Every build (AVX2 and baseline), whole and shared out by rows, gives the bytes of drawing each
// pixel on its own.
TEST(SoftwareRasterizerTest, EveryBuildAndShareGivesTheSamePixels) {
  constexpr int kWidth = 301;
  constexpr int kHeight = 211;
  constexpr int kTextureSize = 64;
  Surface texture(kTextureSize, kTextureSize);
  std::mt19937 random(4);
  std::uniform_int_distribution<uint32_t> word;
  auto* texels = static_cast<uint32_t*>(texture.surface->pixels);
  for (int i = 0; i < kTextureSize * kTextureSize; ++i) {
    const uint32_t kind = i % 7;
    const uint32_t texel = word(random);
    texels[i] = kind == 0 ? texel & 0x00FFFFFFu : kind == 1 ? texel | 0xFF000000u : texel;
  }
  // An opaque band, as most sprites have inside: whole runs of opaque texels have paths of their own.
  for (int i = 0; i < kTextureSize * kTextureSize / 4; ++i) texels[i] |= 0xFF000000u;
  struct Case {
    const char* what;
    std::vector<SDL_Vertex> quads;
  };
  const Case cases[] = {{"mixed quads", Quads(kWidth, kHeight)},
                        {"upright quads", UprightQuads(kWidth, kHeight, kTextureSize)}};
  for (const Case& c : cases) {
    const int count = static_cast<int>(c.quads.size());
    const auto drawn = [&](const auto& draw) {
      Surface target(kWidth, kHeight);
      SDL_FillRect(target.surface, nullptr, 0x80402010u);
      draw(*target.surface);
      return Pixels(*target.surface);
    };
    const std::vector<uint8_t> expected = drawn([&](SDL_Surface& target) {
      RasterizeQuadsReference(target, *texture.surface, c.quads.data(), count);
    });
    EXPECT_EQ(drawn([&](SDL_Surface& target) {
                RasterizeQuadsBaseline(target, *texture.surface, c.quads.data(), count);
              }),
              expected)
        << c.what << ", baseline build";
    EXPECT_EQ(
        drawn([&](SDL_Surface& target) { RasterizeQuads(target, *texture.surface, c.quads.data(), count); }),
        expected)
        << c.what << ", " << (RasterizesWithAvx2() ? "AVX2" : "baseline") << " build";
    EXPECT_EQ(drawn([&](SDL_Surface& target) {
                for (int band = 0; band < 3; ++band)
                  RasterizeQuads(target, *texture.surface, c.quads.data(), count, RowShare{band, 3});
              }),
              expected)
        << c.what << ", shared by three";
    EXPECT_NE(drawn([](SDL_Surface&) {}), expected) << c.what << " drew something";
  }
}

}  // namespace
}  // namespace vellomar
