#include "platform/render/software_renderer.h"

#include <SDL.h>

#include <string>

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "platform/render/raster_threads.h"
#include "platform/render/software_rasterizer.h"

namespace vellomar {

SoftwareRenderer::SoftwareRenderer(const SpriteAtlas& atlas, int width, int height, int threads)
    : SdlRenderer(atlas),
      _width(width),
      _height(height),
      _threads(std::make_unique<RasterThreads>(threads > 0 ? threads : RasterThreads::DefaultThreads())) {
  VM_FAIL_COND_MSG(width <= 0 || height <= 0, "Software renderer needs a positive size, got " +
                                                  std::to_string(width) + "x" + std::to_string(height));
  _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  VM_FAIL_COND_MSG(_surface == nullptr,
                   std::string("Software render target could not be created: ") + SDL_GetError());
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(_surface);
  VM_FAIL_COND_MSG(renderer == nullptr,
                   std::string("Software renderer could not be created: ") + SDL_GetError());
  Attach(renderer);
}

SoftwareRenderer::~SoftwareRenderer() {
  SDL_Renderer* renderer = sdl();
  Detach();
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(_surface);
}

bool SoftwareRenderer::SaveScreenshot(const std::filesystem::path& file) {
  VM_FAIL_COND_V_MSG(_surface == nullptr, false,
                     "Screenshot " + file.string() + " not written: the render target could not be created");
  return WritePng(*_surface, file);
}

void SoftwareRenderer::Clear(const Color& clear) {
  if (_surface == nullptr) return;
  const Rgba8 c = ToRgba8(clear);
  SDL_FillRect(_surface, nullptr, SDL_MapRGBA(_surface->format, c.r, c.g, c.b, c.a));
}

int SoftwareRenderer::threads() const { return _threads->threads(); }

void SoftwareRenderer::SetThreads(int threads) {
  DrawPending();
  _threads = std::make_unique<RasterThreads>(threads > 0 ? threads : RasterThreads::DefaultThreads());
}

void SoftwareRenderer::Submit(SDL_Texture*, const SDL_Surface& source, const SDL_Vertex* vertices,
                              int vertexCount, const int*, int) {
  if (_surface == nullptr) return;
  _runs.push_back(Run{&source, static_cast<int>(vertices - SubmittedVertices()), vertexCount});
}

void SoftwareRenderer::DrawPending() {
  SdlRenderer::DrawPending();
  if (!_runs.empty()) _threads->Run(&SoftwareRenderer::DrawBand, this);
  _runs.clear();
  ReleaseSubmittedVertices();
}

void SoftwareRenderer::DrawBand(void* renderer, int band, int bands) {
  auto& self = *static_cast<SoftwareRenderer*>(renderer);
  const SDL_Vertex* vertices = self.SubmittedVertices();
  for (const Run& run : self._runs) {
    RasterizeQuads(*self._surface, *run.source, vertices + run.first, run.count, RowShare{band, bands});
  }
}

Rgba8 SoftwareRenderer::PixelAt(int x, int y) const {
  if (_surface == nullptr || x < 0 || y < 0 || x >= _width || y >= _height) return {};
  const auto* p = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace vellomar
