#pragma once

#include <memory>
#include <vector>

#include "platform/render/sdl_renderer.h"

struct SDL_Surface;

namespace vellomar {

class RasterThreads;

// Draws into a pixel buffer with our own rasteriser: no window, no display, the same pixels on
// every machine. Headless screenshots, tests and benchmarks use it. The frame's batches are kept
// and drawn at its end (or at a stage's end), by a few threads each owning bands of rows, which
// gives exactly the pixels of one thread.
class SoftwareRenderer final : public SdlRenderer {
 public:
  // An unusable target (zero size, no memory) logs an error and draws nothing. `threads`: how
  // many draw, the caller's included; 0 lets the machine decide.
  SoftwareRenderer(const SpriteAtlas& atlas, int width, int height, int threads = 0);
  ~SoftwareRenderer() override;

  int threads() const;
  // Draws with this many threads from the next frame on (0: as the machine decides).
  void SetThreads(int threads);

  int Width() const override { return _width; }
  int Height() const override { return _height; }
  bool SaveScreenshot(const std::filesystem::path& file) override;

  // The pixel at (x, y) of the buffer, top-left origin; transparent black outside it.
  Rgba8 PixelAt(int x, int y) const;

 protected:
  void Present() override { DrawPending(); }
  // Straight into the buffer.
  void Clear(const Color& clear) override;
  bool KeepsSubmittedVertices() const override { return true; }
  // Keeps the batch for the end of the frame.
  void Submit(SDL_Texture* texture, const SDL_Surface& source, const SDL_Vertex* vertices, int vertexCount,
              const int* indices, int indexCount) override;
  void DrawPending() override;

 private:
  // A kept batch: its quads' vertices among the submitted ones, from `first`.
  struct Run {
    const SDL_Surface* source;
    int first;
    int count;
  };
  static void DrawBand(void* renderer, int band, int bands);

  int _width;
  int _height;
  SDL_Surface* _surface = nullptr;
  std::vector<Run> _runs;
  std::unique_ptr<RasterThreads> _threads;
};

}  // namespace vellomar
