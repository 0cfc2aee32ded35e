/*
 * Turns sprites, rectangles, lines and text into textured quads, gathers them while the texture
 * stays the same and hands them to SDL as indexed triangles. A draw call first picks its texture
 * with Use, which flushes what was gathered for another one, then PushQuad writes four vertices at
 * _next; the vertices from _first to _next are those not yet submitted. Attach has to give an SDL
 * renderer before anything is drawn, and Detach gives up what was made with it. EndFrame draws the
 * remainder, copies the frame back if it is to be kept, and presents it.
 */
#include "platform/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "platform/render/glyph_cache.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/utf8.h"

namespace vellomar {

// The texture and source describe the vertices waiting between _first and _next, so they may
// change only once those are submitted.
struct SdlRenderer::Batch {
  // The room of a target that draws at once: filled from the start, submitted, filled again.
  std::vector<SDL_Vertex> vertices;
  // Two triangles a quad, the same for every batch: grown only past the largest batch yet.
  std::vector<int> indices;
  SDL_Texture* texture = nullptr;
  const SDL_Surface* source = nullptr;
};

namespace {

// ToRgba8 on all four channels at once: every quad converts its tint.
SDL_Color ToSdl(const Color& color) {
#if defined(__SSE2__)
  // Reads r, g, b and a as four floats in a row. A NaN channel becomes 0, because the maximum
  // yields its second operand then.
  const __m128 unit = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(&color.r), _mm_setzero_ps()), _mm_set1_ps(1.f));
  // Adding a half before truncating rounds to the nearest: 0.5 gives 127.5, then 128, while 1
  // gives 255.5, then 255.
  const __m128i bytes = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(unit, _mm_set1_ps(255.f)), _mm_set1_ps(0.5f)));
  // The values are already within 0 to 255, so neither narrowing step clips. The low four bytes
  // end up as r, g, b, a, the order of SDL_Color in memory.
  const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(bytes, bytes), bytes);
  const auto word = static_cast<uint32_t>(_mm_cvtsi128_si32(packed));
  SDL_Color c;
  std::memcpy(&c, &word, sizeof c);
  return c;
#else
  const Rgba8 c = ToRgba8(color);
  return SDL_Color{c.r, c.g, c.b, c.a};
#endif
}

}  // namespace

SdlRenderer::SdlRenderer(const SpriteAtlas& atlas) : _atlas(atlas), _batch(std::make_unique<Batch>()) {}

// Frees the kept frame, which is a plain surface and needs no renderer; the atlas texture is
// released in Detach instead.
SdlRenderer::~SdlRenderer() { SDL_FreeSurface(_lastFrame); }

void SdlRenderer::Attach(SDL_Renderer* renderer) {
  _renderer = renderer;
  if (_renderer == nullptr) return;
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  _glyphs = std::make_unique<GlyphCache>(*_renderer);
}

// Textures belong to the SDL renderer that made them, so this has to run while that renderer still
// exists. With _atlasTexture null, the next AtlasTexture call makes and fills a new one.
void SdlRenderer::Detach() {
  _glyphs.reset();
  if (_atlasTexture != nullptr) SDL_DestroyTexture(_atlasTexture);
  _atlasTexture = nullptr;
  _atlasSurface = nullptr;
  _atlasVersion = -1;
  _renderer = nullptr;
}

SDL_Texture* SdlRenderer::AtlasTexture() {
  // The atlas paints sprites added since the upload only when asked for its surface; with no sprite
  // added (the version unchanged) the surface uploaded is the one to draw from.
  if (_atlas.version() == _atlasVersion && _atlasTexture != nullptr) [[likely]]
    return _atlasTexture;
  return UploadAtlas();
}

SDL_Texture* SdlRenderer::UploadAtlas() {
  // Sprites added since are painted into the surface quads already handed on may be reading.
  FinishReading();
  _atlasSurface = _atlas.surface();
  if (_atlasSurface == nullptr) return nullptr;
  if (_atlasTexture == nullptr) {
    _atlasTexture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      _atlas.size(), _atlas.size());
    VM_FAIL_COND_V_MSG(_atlasTexture == nullptr, nullptr,
                       std::string("Sprite atlas texture could not be created: ") + SDL_GetError());
    // Textured geometry is blended by the texture's own mode; the draw blend mode set in Attach
    // does not apply to it.
    SDL_SetTextureBlendMode(_atlasTexture, SDL_BLENDMODE_BLEND);
  }
  // The surface's pitch is passed because its rows may be wider in memory than their pixels.
  SDL_UpdateTexture(_atlasTexture, nullptr, _atlasSurface->pixels, _atlasSurface->pitch);
  _atlasVersion = _atlas.version();
  return _atlasTexture;
}

// The batch count starts over even without a renderer, so it never shows an earlier frame's
// number.
void SdlRenderer::BeginFrame(const Color& clear) {
  _batches = 0;
  if (_renderer == nullptr) return;
  Clear(clear);
}

void SdlRenderer::Clear(const Color& clear) {
  const SDL_Color c = ToSdl(clear);
  SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
  SDL_RenderClear(_renderer);
}

// _batchSubmitted stays set across SubmitBatched calls, so a run of one texture handed on in
// several parts still counts as one batch.
void SdlRenderer::Flush() {
  SubmitBatched();
  if (_batchSubmitted) ++_batches;
  _batchSubmitted = false;
}

// Hands on the waiting vertices without ending the batch: texture and source stay, and more quads
// may follow. Without a source the vertices are dropped.
void SdlRenderer::SubmitBatched() {
  const auto count = static_cast<size_t>(_next - _first);
  if (count == 0) return;
  Batch& batch = *_batch;
  if (batch.source != nullptr) {
    const size_t quads = count / 4;
    // Six indices and four vertices a quad: a list of 12 indices covers two quads, so the third
    // starts at vertex 8 and adds 8, 9, 10, 8, 10, 11.
    for (int first = static_cast<int>(batch.indices.size() / 6 * 4); batch.indices.size() < quads * 6;
         first += 4) {
      for (const int i : {0, 1, 2, 0, 2, 3}) batch.indices.push_back(first + i);
    }
    // Indices count from the vertex pointer passed, so the one list starting at 0 fits wherever
    // _first stands.
    Submit(batch.texture, *batch.source, _first, static_cast<int>(count), batch.indices.data(),
           static_cast<int>(quads * 6));
    _batchSubmitted = true;
  }
  // Vertices that are drawn later must stay untouched, so writing goes on behind them; otherwise
  // the list is free again and is refilled from its start.
  if (DrawsLater()) {
    _first = _next;
  } else {
    _first = _next = batch.vertices.data();
  }
}

// Anything still between _first and _next is forgotten here, so it must be submitted beforehand.
// The room has to be a multiple of four vertices, since PushQuad tests for the end only by
// equality.
void SdlRenderer::SetRoom(SDL_Vertex* begin, SDL_Vertex* end) {
  _first = _next = begin;
  _end = end;
}

void SdlRenderer::RoomFull() {
  // The list holds only what is not submitted yet: it grows with it kept.
  std::vector<SDL_Vertex>& list = _batch->vertices;
  const auto used = static_cast<size_t>(_next - _first);
  // The first growth makes room for 4096 quads (16384 vertices), later ones double it. Resizing
  // may move the list, so all three pointers are set again from its new start.
  list.resize(std::max<size_t>(list.size() * 2, size_t{4096} * 4));
  _first = list.data();
  _next = _first + used;
  _end = _first + list.size();
}

void SdlRenderer::Submit(SDL_Texture* texture, const SDL_Surface&, const SDL_Vertex* vertices,
                         int vertexCount, const int* indices, int indexCount) {
  SDL_RenderGeometry(_renderer, texture, vertices, vertexCount, indices, indexCount);
}

// Has to come before the PushQuad calls for that texture: the flush submits the earlier quads
// while the batch still names the texture they were made for.
void SdlRenderer::Use(SDL_Texture* texture, const SDL_Surface* source) {
  if (texture == _batch->texture) return;
  Flush();
  _batch->texture = texture;
  _batch->source = source;
}

// Appends to the batch that Use selected last; the coordinates are fractions of that texture's
// size.
inline void SdlRenderer::PushQuad(const Vec2 (&corners)[4], float u0, float v0, float u1, float v1,
                                  const Color& color) {
  // Equality is enough, as _next moves by whole quads and the list's size is a multiple of four.
  if (_next == _end) [[unlikely]]
    RoomFull();
  const SDL_Color c = ToSdl(color);
  // Corners run top-left, top-right, bottom-right, bottom-left.
  const SDL_Vertex quad[4] = {SDL_Vertex{{corners[0].x, corners[0].y}, c, {u0, v0}},
                              SDL_Vertex{{corners[1].x, corners[1].y}, c, {u1, v0}},
                              SDL_Vertex{{corners[2].x, corners[2].y}, c, {u1, v1}},
                              SDL_Vertex{{corners[3].x, corners[3].y}, c, {u0, v1}}};
  std::memcpy(_next, quad, sizeof quad);
  _next += 4;
}

// Plain colours are drawn from the atlas's white sprite, so they join the same batch as sprites.
void SdlRenderer::DrawWhiteQuad(const Vec2 (&corners)[4], const Color& color) {
  SDL_Texture* texture = AtlasTexture();
  if (texture == nullptr) return;
  Use(texture, _atlasSurface);
  const Sprite& white = _atlas.White();
  const float size = static_cast<float>(_atlas.size());
  // All four corners take the middle of the white sprite, so no neighbouring sprite can bleed in.
  // For a sprite at x 8, 4 wide, in an atlas of 1024, u is 10 / 1024.
  const float u = (static_cast<float>(white.x) + static_cast<float>(white.width) * 0.5f) / size;
  const float v = (static_cast<float>(white.y) + static_cast<float>(white.height) * 0.5f) / size;
  PushQuad(corners, u, v, u, v, color);
}

void SdlRenderer::DrawSprite(const Sprite& sprite, Vec2 center, Vec2 size, float rotationDegrees,
                             const Color& tint) {
  if (_renderer == nullptr || !sprite.valid()) return;
  SDL_Texture* texture = AtlasTexture();
  if (texture == nullptr) return;
  Use(texture, _atlasSurface);
  const float atlasSize = static_cast<float>(_atlas.size());
  // Atlas pixels become fractions of its size: a sprite at x 256, 128 wide, in an atlas of 1024
  // runs from 0.25 to 0.375.
  const float u0 = static_cast<float>(sprite.x) / atlasSize;
  const float v0 = static_cast<float>(sprite.y) / atlasSize;
  const float u1 = static_cast<float>(sprite.x + sprite.width) / atlasSize;
  const float v1 = static_cast<float>(sprite.y + sprite.height) / atlasSize;
  const float hx = size.x * 0.5f;
  const float hy = size.y * 0.5f;
  if (rotationDegrees != 0.f) [[unlikely]] {
    PushTurnedQuad(center, hx, hy, rotationDegrees, u0, v0, u1, v1, tint);
    return;
  }
  // Upright, the common case (balls, particles, blocks): the corners straight from the centre.
  const float left = center.x - hx;
  const float right = center.x + hx;
  const float top = center.y - hy;
  const float bottom = center.y + hy;
  const Vec2 corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  PushQuad(corners, u0, v0, u1, v1, tint);
}

// Turns the corners about the origin and then moves them to the centre. Their order is kept, so
// the texture coordinates still match and the image turns with the quad.
void SdlRenderer::PushTurnedQuad(Vec2 center, float hx, float hy, float rotationDegrees, float u0, float v0,
                                 float u1, float v1, const Color& tint) {
  // Counter-clockwise as seen, with y pointing down.
  const float radians = rotationDegrees * std::numbers::pi_v<float> / 180.f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  // At 90 degrees c is 0 and s is 1, so a top-right corner at (10, -5) goes to (-5, -10), up and
  // to the left.
  for (Vec2& corner : corners) corner = Vec2{corner.x * c + corner.y * s, -corner.x * s + corner.y * c};
  for (Vec2& corner : corners) corner = Vec2{center.x + corner.x, center.y + corner.y};
  PushQuad(corners, u0, v0, u1, v1, tint);
}

void SdlRenderer::FillRect(Vec2 topLeft, Vec2 size, const Color& color) {
  if (_renderer == nullptr) return;
  const Vec2 corners[4] = {topLeft,
                           {topLeft.x + size.x, topLeft.y},
                           {topLeft.x + size.x, topLeft.y + size.y},
                           {topLeft.x, topLeft.y + size.y}};
  DrawWhiteQuad(corners, color);
}

void SdlRenderer::DrawLine(Vec2 from, Vec2 to, float width, const Color& color) {
  if (_renderer == nullptr) return;
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // Without a length there is no direction, and the divisions below would be by zero; such a line
  // draws nothing.
  if (length <= 0.f) return;
  // Thinner lines are widened to one pixel.
  const float half = std::max(width, 1.f) * 0.5f;
  // The line's direction turned by a quarter and scaled to half the width. From (0, 0) to (10, 0)
  // at width 4 it is (0, 2), so the quad spans y from -2 to 2 and ends flush with both points.
  const float nx = -dy / length * half;
  const float ny = dx / length * half;
  const Vec2 corners[4] = {
      {from.x + nx, from.y + ny}, {to.x + nx, to.y + ny}, {to.x - nx, to.y - ny}, {from.x - nx, from.y - ny}};
  DrawWhiteQuad(corners, color);
}

// Walks the text as DrawText does, with the same advances and kerning, so alignment matches what
// is drawn. It may render glyphs and even reset the page, so it is not a mere query. Empty text
// measures one line high and 0 wide, and a trailing newline counts as a further line.
Vec2 SdlRenderer::MeasureText(std::string_view text, float pixelSize) {
  if (!_glyphs || !_glyphs->available()) return {};
  const int size = GlyphCache::ClampSize(pixelSize);
  const int lineHeight = _glyphs->LineHeight(size);
  int widest = 0;
  int width = 0;
  int lines = 1;
  char32_t previous = 0;
  size_t position = 0;
  char32_t codepoint = 0;
  while (NextCodepoint(text, position, codepoint)) {
    if (codepoint == U'\n') {
      widest = std::max(widest, width);
      width = 0;
      // 0 stands for no character before this one, so nothing is kerned across a line break.
      previous = 0;
      ++lines;
      continue;
    }
    const GlyphCache::Glyph* glyph = _glyphs->Get(codepoint, size);
    if (glyph == nullptr) {
      // Quads drawn from the page so far must be drawn before it is wiped.
      DrawPending();
      _glyphs->Reset();
      glyph = _glyphs->Get(codepoint, size);
      // A character that still has no glyph after the reset adds no width, and the next one is
      // kerned against the character before it.
      if (glyph == nullptr) continue;
    }
    if (previous != 0) width += _glyphs->Kerning(size, previous, codepoint);
    width += glyph->advance;
    previous = codepoint;
  }
  // The last line has no newline to close it, so its width is compared here.
  return Vec2{static_cast<float>(std::max(widest, width)), static_cast<float>(lines * lineHeight)};
}

void SdlRenderer::DrawText(std::string_view text, Vec2 position, float pixelSize, const Color& color,
                           TextAlign align) {
  if (_renderer == nullptr || !_glyphs || !_glyphs->available() || text.empty()) return;
  const int size = GlyphCache::ClampSize(pixelSize);
  const int lineHeight = _glyphs->LineHeight(size);
  float top = position.y;
  size_t lineStart = 0;
  // In "ab\nc" the lines start at 0 and 3, and the next start, 5, is past the size of 4 and ends
  // the loop. The test includes the size itself, so text ending in a newline gets its empty last
  // line.
  while (lineStart <= text.size()) {
    const size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
    const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    // Measured line by line, so centred and right-aligned lines are placed by their own widths.
    const float width = MeasureText(line, pixelSize).x;
    float pen = position.x - (align == TextAlign::Center  ? width * 0.5f
                              : align == TextAlign::Right ? width
                                                          : 0.f);
    // Measuring first renders every glyph of the line, so the page can't fill up below.
    SDL_Texture* texture = _glyphs->Texture();
    if (texture == nullptr) return;
    Use(texture, _glyphs->page());
    const float page = static_cast<float>(GlyphCache::kPageSize);
    char32_t previous = 0;
    size_t at = 0;
    char32_t codepoint = 0;
    while (NextCodepoint(line, at, codepoint)) {
      const GlyphCache::Glyph* glyph = _glyphs->Get(codepoint, size);
      if (glyph == nullptr) continue;
      if (previous != 0) pen += static_cast<float>(_glyphs->Kerning(size, previous, codepoint));
      // A glyph without pixels adds no quad but still moves the pen.
      if (glyph->width > 0) {
        // Whole pixels keep glyph texels in step with output pixels. The pen itself stays
        // unrounded so the error does not build up: 25 pixels centred on 100 start at 87.5 and
        // draw at 88.
        const float x0 = std::round(pen);
        const float y0 = std::round(top);
        const Vec2 corners[4] = {
            {x0, y0},
            {x0 + static_cast<float>(glyph->width), y0},
            {x0 + static_cast<float>(glyph->width), y0 + static_cast<float>(glyph->height)},
            {x0, y0 + static_cast<float>(glyph->height)}};
        PushQuad(corners, static_cast<float>(glyph->x) / page, static_cast<float>(glyph->y) / page,
                 static_cast<float>(glyph->x + glyph->width) / page,
                 static_cast<float>(glyph->y + glyph->height) / page, color);
      }
      pen += static_cast<float>(glyph->advance);
      previous = codepoint;
    }
    top += static_cast<float>(lineHeight);
    lineStart = lineEnd + 1;
  }
}

void SdlRenderer::EndFrame() {
  if (_renderer == nullptr) return;
  // Drawn whole before it may be read back below.
  DrawPending();
  // Cleared only after the drawing above, since SubmitBatched drops vertices without a source. The
  // first Use of the next frame then sets both again.
  _batch->texture = nullptr;
  _batch->source = nullptr;
  // From here on the time goes to reading back and presenting, not to the last stage that drew.
  MarkStage(DrawStage::Present);
  // Read back before Present, because SDL does not promise the back buffer's contents afterwards.
  if (_keepLastFrame) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    // The kept frame's surface is reused while the size stays: a script keeps every frame.
    SDL_Surface* frame = _lastFrame != nullptr && _lastFrame->w == width && _lastFrame->h == height
                             ? _lastFrame
                             : SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (frame != nullptr &&
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame->pixels, frame->pitch) == 0) {
      // The old surface is freed only once a new one holds the frame. If reading fails, a newly
      // made surface is freed instead and _lastFrame stays as it was.
      if (frame != _lastFrame) SDL_FreeSurface(_lastFrame);
      _lastFrame = frame;
    } else {
      Log::Error(std::string("The frame could not be read back: ") + SDL_GetError());
      if (frame != _lastFrame) SDL_FreeSurface(frame);
    }
  }
  Present();
}

bool SdlRenderer::WritePng(SDL_Surface& pixels, const std::filesystem::path& file) {
  std::error_code error;
  // A folder that can't be made raises no exception and is not reported here; saving into it then
  // fails and logs the error.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  VM_FAIL_COND_V_MSG(IMG_SavePNG(&pixels, file.string().c_str()) != 0, false,
                     "Screenshot " + file.string() + " could not be written: " + IMG_GetError());
  Log::Info("Screenshot written to " + file.string());
  return true;
}

// Writes what EndFrame last read back, so quads gathered since then are not in the picture.
bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file) {
  VM_FAIL_COND_V_MSG(_lastFrame == nullptr, false,
                     "Screenshot " + file.string() + " not written: no frame was kept");
  return WritePng(*_lastFrame, file);
}

}  // namespace vellomar
