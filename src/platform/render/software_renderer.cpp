#include "platform/render/software_renderer.h"

#include <SDL.h>

#include <string>

#include "framework/core/log.h"
#include "platform/render/software_rasterizer.h"

namespace vellomar {

SoftwareRenderer::SoftwareRenderer(const SpriteAtlas& atlas, int width, int height)
    : SdlRenderer(atlas), _width(width), _height(height) {
  if (width <= 0 || height <= 0) {
    Log::Error("Software renderer needs a positive size, got " + std::to_string(width) + "x" +
               std::to_string(height));
    return;
  }
  _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (_surface == nullptr) {
    Log::Error(std::string("Software render target could not be created: ") + SDL_GetError());
    return;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(_surface);
  if (renderer == nullptr) {
    Log::Error(std::string("Software renderer could not be created: ") + SDL_GetError());
    return;
  }
  Attach(renderer);
}

SoftwareRenderer::~SoftwareRenderer() {
  SDL_Renderer* renderer = sdl();
  Detach();
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(_surface);
}

bool SoftwareRenderer::SaveScreenshot(const std::filesystem::path& file) {
  if (_surface == nullptr) {
    Log::Error("Screenshot " + file.string() + " not written: the render target could not be created");
    return false;
  }
  return WritePng(*_surface, file);
}

void SoftwareRenderer::Submit(SDL_Texture*, const SDL_Surface& source, const SDL_Vertex* vertices,
                              int vertexCount, const int*, int) {
  // What SDL has queued (the clear) lands in the buffer first.
  SDL_RenderFlush(sdl());
  RasterizeQuads(*_surface, source, vertices, vertexCount);
}

Rgba8 SoftwareRenderer::PixelAt(int x, int y) const {
  if (_surface == nullptr || x < 0 || y < 0 || x >= _width || y >= _height) return {};
  const auto* p = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace vellomar
