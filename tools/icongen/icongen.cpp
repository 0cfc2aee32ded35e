// Draws the game's icon (bricks, a ball and a paddle on a rounded tile) at the sizes a desktop
// asks for, as PNGs in a hicolor icon theme tree:  vellomar_icongen <out-dir> <name> <size>...
// writes <out-dir>/<size>x<size>/apps/<name>.png. Drawn from code, so no third-party art ships.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "framework/core/parse_number.h"

namespace {

struct Colour {
  float r, g, b, a;
};

// Coverage of one point of the unit square [0, 1]² (y down) by the icon's shapes, back to front.
Colour Shade(float x, float y) {
  const auto inRoundedBox = [](float px, float py, float left, float top, float right, float bottom,
                               float radius) {
    const float cx = std::clamp(px, left + radius, right - radius);
    const float cy = std::clamp(py, top + radius, bottom - radius);
    return std::hypot(px - cx, py - cy) <= radius && px >= left && px <= right && py >= top && py <= bottom;
  };
  Colour out{0.f, 0.f, 0.f, 0.f};
  if (!inRoundedBox(x, y, 0.02f, 0.02f, 0.98f, 0.98f, 0.2f)) return out;
  // The tile: deep blue, lighter towards the top.
  out = {0.09f + 0.08f * (1.f - y), 0.12f + 0.1f * (1.f - y), 0.3f + 0.15f * (1.f - y), 1.f};
  static constexpr std::array<Colour, 3> kRows{
      {{0.96f, 0.36f, 0.42f, 1.f}, {1.f, 0.72f, 0.25f, 1.f}, {0.35f, 0.85f, 0.6f, 1.f}}};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column) {
      const float left = 0.14f + column * 0.185f;
      const float top = 0.17f + row * 0.12f;
      if (inRoundedBox(x, y, left, top, left + 0.165f, top + 0.095f, 0.025f)) out = kRows[row];
    }
  }
  // The ball, with a highlight, on its way up from the paddle.
  const float ballX = 0.58f, ballY = 0.64f, ballRadius = 0.075f;
  if (std::hypot(x - ballX, y - ballY) <= ballRadius) {
    const float light = std::hypot(x - (ballX - 0.025f), y - (ballY - 0.025f)) < 0.03f ? 1.f : 0.9f;
    out = {light, light, light, 1.f};
  }
  if (inRoundedBox(x, y, 0.3f, 0.8f, 0.7f, 0.87f, 0.035f)) out = {0.55f, 0.8f, 1.f, 1.f};
  return out;
}

bool Write(int size, const std::filesystem::path& file) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return false;
  // 4 × 4 samples a pixel, so the small sizes keep smooth edges.
  constexpr int kSamples = 4;
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      Colour sum{0.f, 0.f, 0.f, 0.f};
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Colour c = Shade((px + (sx + 0.5f) / kSamples) / size, (py + (sy + 0.5f) / kSamples) / size);
          sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
        }
      }
      uint8_t* out = pixels + py * surface->pitch + px * 4;
      const float alpha = sum.a / (kSamples * kSamples);
      const auto channel = [&](float premultiplied) {
        return static_cast<uint8_t>(std::lround(sum.a > 0.f ? 255.f * premultiplied / sum.a : 0.f));
      };
      out[0] = channel(sum.r);
      out[1] = channel(sum.g);
      out[2] = channel(sum.b);
      out[3] = static_cast<uint8_t>(std::lround(255.f * alpha));
    }
  }
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  const bool written = !error && IMG_SavePNG(surface, file.string().c_str()) == 0;
  if (!written)
    std::fprintf(stderr, "vellomar_icongen: %s could not be written: %s\n", file.string().c_str(),
                 error ? error.message().c_str() : IMG_GetError());
  SDL_FreeSurface(surface);
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <out-dir> <icon-name> <size>...\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root = argv[1];
  const std::string name = argv[2];
  for (int i = 3; i < argc; ++i) {
    const auto size = vellomar::ParseNumber<int>(argv[i], 16, 1024);
    if (!size) {
      std::fprintf(stderr, "%s: size \"%s\" is not a whole number from 16 to 1024\n", argv[0], argv[i]);
      return 2;
    }
    const std::string folder = std::to_string(*size) + "x" + std::to_string(*size);
    if (!Write(*size, root / folder / "apps" / (name + ".png"))) return 1;
  }
  return 0;
}
