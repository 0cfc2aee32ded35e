#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/sdl_renderer.h"

struct SDL_Surface;

namespace vellomar {

class RasterThreads;

// Draws into a pixel buffer with our own rasteriser: no window, no display, the same pixels on
// every machine. Headless screenshots, tests and benchmarks use it. Quads are written into chunks
// that never move; each full chunk (and each batch's end) is handed to a few threads that draw it
// while the next is made, each thread owning lanes of rows for a while, which gives exactly the
// pixels of one thread. A frame's end (or a stage's) waits for the last of it.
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

  // The pixel at (x, y) of the buffer, top-left origin; transparent black outside it. Waits for
  // what is still being drawn.
  Rgba8 PixelAt(int x, int y) const;

 protected:
  void Present() override { DrawPending(); }
  // Drawn by the threads in turn with the quads.
  void Clear(const Color& clear) override;
  bool DrawsLater() const override { return true; }
  void RoomFull() override;
  // Hands the quads to the threads at once.
  void Submit(SDL_Texture* texture, const SDL_Surface& source, const SDL_Vertex* vertices, int vertexCount,
              const int* indices, int indexCount) override;
  void DrawPending() override;
  void FinishReading() override;

 private:
  // A piece of work for the threads: quads of `source` (`vertices` in a chunk), or without
  // vertices a clear to `clear`.
  struct Piece {
    const SDL_Surface* source;
    const SDL_Vertex* vertices;
    int vertexCount;
    uint32_t clear;
  };
  // Small enough that the threads start soon after the first quads, large enough that handing a
  // chunk on is rare beside making it.
  static constexpr int kChunkVertices = 256 * 4;
  // Pieces handed on before the threads must catch up and start over (a frame has some hundreds).
  static constexpr int kMaxPieces = 2048;

  void AddPiece(const Piece& piece);
  // Waits for the threads to draw every piece handed on, then numbers pieces and fills chunks
  // from the start again.
  void CatchUp();
  static void DrawPiece(void* renderer, int piece, int lane, int lanes);
  std::unique_ptr<RasterThreads> MakeThreads(int threads);

  int _width;
  int _height;
  SDL_Surface* _surface = nullptr;
  std::unique_ptr<Piece[]> _pieces;
  int _pieceCount = 0;
  std::vector<std::unique_ptr<SDL_Vertex[]>> _chunks;
  size_t _chunksUsed = 0;
  std::unique_ptr<RasterThreads> _threads;
};

}  // namespace vellomar
