#pragma once

#include "platform/render/sdl_renderer.h"

struct SDL_Surface;

namespace vellomar {

// Draws into a pixel buffer with SDL's software renderer: no window, no display, the same
// pixels on every machine. Headless screenshots, tests and benchmarks use it.
class SoftwareRenderer final : public SdlRenderer {
 public:
  // An unusable target (zero size, no memory) logs an error and draws nothing.
  SoftwareRenderer(const SpriteAtlas& atlas, int width, int height);
  ~SoftwareRenderer() override;

  int Width() const override { return _width; }
  int Height() const override { return _height; }
  bool SaveScreenshot(const std::filesystem::path& file) override;

  // The pixel at (x, y) of the buffer, top-left origin; transparent black outside it.
  Rgba8 PixelAt(int x, int y) const;

 protected:
  void Present() override {}
  // Straight into the buffer, as the quads are.
  void Clear(const Color& clear) override;
  // Quads are drawn by our own rasteriser, straight into the buffer.
  void Submit(SDL_Texture* texture, const SDL_Surface& source, const SDL_Vertex* vertices, int vertexCount,
              const int* indices, int indexCount) override;

 private:
  int _width;
  int _height;
  SDL_Surface* _surface = nullptr;
};

}  // namespace vellomar
