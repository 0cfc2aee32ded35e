#pragma once

#include <memory>

#include "platform/render/renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace vellomar {

class GlyphCache;
class SpriteAtlas;

// The drawing shared by the window and the software target: everything is a textured
// triangle batch through SDL_RenderGeometry, flushed only when the texture changes (atlas
// to glyphs and back) and at the end of the frame.
class SdlRenderer : public Renderer {
 public:
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  bool Draws() const override { return _renderer != nullptr; }
  void BeginFrame(const Color& clear) override;
  void DrawSprite(const Sprite& sprite, Vec2 center, Vec2 size, float rotationDegrees,
                  const Color& tint) override;
  void FillRect(Vec2 topLeft, Vec2 size, const Color& color) override;
  void DrawLine(Vec2 from, Vec2 to, float width, const Color& color) override;
  void DrawText(std::string_view text, Vec2 position, float pixelSize, const Color& color,
                TextAlign align) override;
  Vec2 MeasureText(std::string_view text, float pixelSize) override;
  void EndFrame() override;
  // Writes the frame kept by SetKeepLastFrame(true).
  bool SaveScreenshot(const std::filesystem::path& file) override;
  void SetKeepLastFrame(bool keep) override { _keepLastFrame = keep; }

  // Draw calls made since the frame began; a frame of sprites only should stay at one.
  int batchesThisFrame() const { return _batches; }

 protected:
  explicit SdlRenderer(const SpriteAtlas& atlas);
  // The derived target hands over its renderer once made, and takes it back (Detach)
  // before destroying it.
  void Attach(SDL_Renderer* renderer);
  void Detach();
  SDL_Renderer* sdl() const { return _renderer; }

  // Shows the finished frame (the window presents; the software target has nothing to do).
  virtual void Present() = 0;
  // Fills the whole output with `clear`.
  virtual void Clear(const Color& clear);
  void DrawPending() override { Flush(); }
  // Hands what is batched to Submit and ends the batch.
  void Flush();
  // Writes a surface as PNG, logging why when it can't.
  static bool WritePng(SDL_Surface& pixels, const std::filesystem::path& file);
  // Draws quads of the batch (four vertices each: top-left, top-right, bottom-right, bottom-left
  // before any turn) textured from `texture`, whose pixels `source` holds. A batch may come in
  // several parts, in order.
  virtual void Submit(SDL_Texture* texture, const SDL_Surface& source, const SDL_Vertex* vertices,
                      int vertexCount, const int* indices, int indexCount);

  // Where batched quads are written. The base keeps one list that grows as needed and is emptied
  // once submitted; a target that draws later (DrawsLater) hands out room of its own that stays put
  // until drawn, and quads submitted from it are not overwritten.
  virtual bool DrawsLater() const { return false; }
  // The room is used up: make more (SubmitBatched first, to hand on what it holds).
  virtual void RoomFull();
  // Room from here on: [begin, end), a whole number of quads.
  void SetRoom(SDL_Vertex* begin, SDL_Vertex* end);
  // Submits the quads written since the last submission as part of the current batch.
  void SubmitBatched();
  // Returns once nothing handed to Submit still reads a texture's pixels (they are about to change).
  virtual void FinishReading() {}

 private:
  struct Batch;
  void Use(SDL_Texture* texture, const SDL_Surface* source);
  void PushQuad(const Vec2 (&corners)[4], float u0, float v0, float u1, float v1, const Color& color);
  void DrawWhiteQuad(const Vec2 (&corners)[4], const Color& color);
  // A sprite's quad turned about its centre, `hx` and `hy` its half sizes.
  void PushTurnedQuad(Vec2 center, float hx, float hy, float rotationDegrees, float u0, float v0, float u1,
                      float v1, const Color& tint);
  SDL_Texture* AtlasTexture();
  SDL_Texture* UploadAtlas();

  const SpriteAtlas& _atlas;
  SDL_Vertex* _first = nullptr;  // the first quad not submitted yet
  SDL_Vertex* _next = nullptr;
  SDL_Vertex* _end = nullptr;
  bool _batchSubmitted = false;  // some of the current batch went to Submit
  SDL_Renderer* _renderer = nullptr;
  SDL_Texture* _atlasTexture = nullptr;
  const SDL_Surface* _atlasSurface = nullptr;  // what _atlasTexture was made from
  int _atlasVersion = -1;
  std::unique_ptr<GlyphCache> _glyphs;
  std::unique_ptr<Batch> _batch;
  int _batches = 0;
  bool _keepLastFrame = false;
  SDL_Surface* _lastFrame = nullptr;
};

}  // namespace vellomar
