/*
 * Turns the frame's clears and quads into a numbered list of pieces that a pool of threads draws
 * into one surface. Quads are written into chunks through RoomFull, Submit wraps them in a Piece,
 * and AddPiece publishes it; each lane then draws its own rows of every piece it is called for.
 * Pieces and chunks are reused only after CatchUp has drained the threads, and reads of the
 * surface drain them first.
 */
#include "platform/render/software_renderer.h"

#include <SDL.h>

#include <string>
#include <utility>

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "platform/render/raster_threads.h"
#include "platform/render/software_rasterizer.h"

namespace vellomar {

// The pool receives `this` before the surface exists, which works because no piece is published
// during construction. When a step below fails, the base never gets a renderer, so Draws() stays
// false.
SoftwareRenderer::SoftwareRenderer(const SpriteAtlas& atlas, int width, int height, int threads)
    : SdlRenderer(atlas),
      _width(width),
      _height(height),
      _pieces(std::make_unique<Piece[]>(kMaxPieces)),
      _threads(MakeThreads(threads)) {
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
  // The threads finish what they were given while the buffer and the glyphs are still there.
  _threads.reset();
  // The SDL renderer draws into _surface, so it goes first and the surface last.
  SDL_Renderer* renderer = sdl();
  Detach();
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(_surface);
}

bool SoftwareRenderer::SaveScreenshot(const std::filesystem::path& file) {
  VM_FAIL_COND_V_MSG(_surface == nullptr, false,
                     "Screenshot " + file.string() + " not written: the render target could not be created");
  // This waits for pieces already handed on; quads still in the batch are not submitted here.
  _threads->Drain();
  return WritePng(*_surface, file);
}

void SoftwareRenderer::Clear(const Color& clear) {
  if (_surface == nullptr) return;
  const Rgba8 c = ToRgba8(clear);
  AddPiece(Piece{nullptr, nullptr, 0, SDL_MapRGBA(_surface->format, c.r, c.g, c.b, c.a)});
}

int SoftwareRenderer::threads() const { return _threads->threads(); }

std::unique_ptr<RasterThreads> SoftwareRenderer::MakeThreads(int threads) {
  return std::make_unique<RasterThreads>(threads > 0 ? threads : RasterThreads::DefaultThreads(),
                                         &SoftwareRenderer::DrawPiece, this);
}

void SoftwareRenderer::SetThreads(int threads) {
  // Everything published must be drawn and the numbering back at zero before the old pool goes,
  // because the new one knows nothing of earlier pieces.
  DrawPending();
  _threads.reset();
  _threads = MakeThreads(threads);
}

void SoftwareRenderer::RoomFull() {
  SubmitBatched();
  if (_chunksUsed == _chunks.size())
    _chunks.push_back(std::make_unique_for_overwrite<SDL_Vertex[]>(kChunkVertices));
  SDL_Vertex* chunk = _chunks[_chunksUsed++].get();
  SetRoom(chunk, chunk + kChunkVertices);
}

void SoftwareRenderer::Submit(SDL_Texture*, const SDL_Surface& source, const SDL_Vertex* vertices,
                              int vertexCount, const int*, int) {
  if (_surface == nullptr) return;
  AddPiece(Piece{&source, vertices, vertexCount, 0});
}

void SoftwareRenderer::AddPiece(const Piece& piece) {
  if (_pieceCount == kMaxPieces) CatchUp();
  // The slot is filled before the new count is published, so a thread can't pick up a half-written
  // piece.
  _pieces[static_cast<size_t>(_pieceCount++)] = piece;
  _threads->Publish(_pieceCount);
}

void SoftwareRenderer::CatchUp() {
  _threads->Drain();
  _threads->Restart();
  _pieceCount = 0;
  // Every chunk is free again but the one being written, which goes first.
  if (_chunksUsed == 0) return;
  // Swapping moves the owning pointers, not the vertices, so the room being written and pieces
  // pointing into it stay valid. With three chunks used, the third becomes the first and the next
  // RoomFull takes index 1.
  std::swap(_chunks.front(), _chunks[_chunksUsed - 1]);
  _chunksUsed = 1;
}

void SoftwareRenderer::DrawPending() {
  SdlRenderer::DrawPending();
  CatchUp();
}

void SoftwareRenderer::FinishReading() { _threads->Drain(); }

void SoftwareRenderer::DrawPiece(void* renderer, int piece, int lane, int lanes) {
  const auto& self = *static_cast<const SoftwareRenderer*>(renderer);
  const Piece& work = self._pieces[static_cast<size_t>(piece)];
  const RowShare share{lane, lanes};
  // A piece without vertices is a clear.
  if (work.vertices == nullptr) {
    FillRows(*self._surface, work.clear, share);
  } else {
    RasterizeQuads(*self._surface, *work.source, work.vertices, work.vertexCount, share);
  }
}

Rgba8 SoftwareRenderer::PixelAt(int x, int y) const {
  if (_surface == nullptr || x < 0 || y < 0 || x >= _width || y >= _height) return {};
  _threads->Drain();
  const auto* p = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace vellomar
