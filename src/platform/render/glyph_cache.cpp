/*
 * Renders characters on demand with SDL_ttf into a surface in memory and mirrors that page into
 * one texture. Get takes a glyph from the map or draws it in white, using one open font per size,
 * and copies it onto the current shelf, a row filled from left to right. New glyphs only mark the
 * page dirty; Texture uploads it, so call it after the Gets whose glyphs are about to be drawn. A
 * glyph that does not fit gives null, and Reset empties the page.
 */
#include "platform/render/glyph_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "platform/render/font_locator.h"

namespace vellomar {

namespace {

// Empty pixels kept right of and below each glyph, so filtered sampling at its edge does not pick
// up a neighbour.
constexpr int kPadding = 1;

uint64_t GlyphKey(char32_t codepoint, int pixelSize) {
  // Size in the high 32 bits, code point in the low: 'A' (65) at 16 pixels gives 16 * 2^32 + 65.
  return (static_cast<uint64_t>(pixelSize) << 32) | static_cast<uint64_t>(codepoint);
}

}  // namespace

GlyphCache::GlyphCache(SDL_Renderer& renderer) : _renderer(renderer) {
  VM_FAIL_COND_MSG(TTF_Init() != 0,
                   std::string("Text is not drawn: the font library failed to start: ") + TTF_GetError());
  const std::vector<std::filesystem::path> candidates = FontSearchPaths();
  _fontPath = FindFont(candidates);
  if (!_fontPath) {
    std::string searched;
    for (const auto& path : candidates) searched += (searched.empty() ? "" : ", ") + path.string();
    Log::Error(
        "Text is not drawn: DejaVuSans.ttf was not found (install fonts-dejavu-core or set VELLOMAR_FONT); "
        "searched " +
        searched);
    return;
  }
  _page = SDL_CreateRGBSurfaceWithFormat(0, kPageSize, kPageSize, 32, SDL_PIXELFORMAT_RGBA32);
  if (_page == nullptr) {
    Log::Error(std::string("Text is not drawn: no memory for the glyph cache: ") + SDL_GetError());
    // Without a path FontOfSize returns null, so Get leaves before it would write to the null
    // page.
    _fontPath.reset();
    return;
  }
  SDL_FillRect(_page, nullptr, 0);
}

GlyphCache::~GlyphCache() {
  // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
  for (auto& [size, font] : _fonts) TTF_CloseFont(font);
  if (_texture != nullptr) SDL_DestroyTexture(_texture);
  SDL_FreeSurface(_page);
  TTF_Quit();
}

int GlyphCache::ClampSize(float pixelSize) {
  // Halves round away from zero: 12.5 gives 13, while 2 gives 4 and 300 gives 256.
  return std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 256);
}

_TTF_Font* GlyphCache::FontOfSize(int pixelSize) {
  if (!_fontPath) return nullptr;
  const auto found = _fonts.find(pixelSize);
  if (found != _fonts.end()) return found->second;
  TTF_Font* font = TTF_OpenFont(_fontPath->string().c_str(), pixelSize);
  if (font == nullptr) {
    Log::Error("Font " + _fontPath->string() + " could not be opened: " + TTF_GetError());
    // Later calls stop at the check above, so a bad font file logs one error rather than one per
    // glyph.
    _fontPath.reset();
    return nullptr;
  }
  _fonts.emplace(pixelSize, font);
  return font;
}

// The pointer holds until Reset: an unordered_map does not move its elements when it grows.
const GlyphCache::Glyph* GlyphCache::Get(char32_t codepoint, int pixelSize) {
  const uint64_t key = GlyphKey(codepoint, pixelSize);
  if (const auto found = _glyphs.find(key); found != _glyphs.end()) return &found->second;
  TTF_Font* font = FontOfSize(pixelSize);
  if (font == nullptr) return nullptr;
  // The key was made before this swap, so a missing character is cached under its own code point
  // as a question mark.
  if (!TTF_GlyphIsProvided32(font, codepoint)) codepoint = U'?';

  Glyph glyph;
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &glyph.advance);
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
  if (rendered != nullptr) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) return nullptr;
    // Starts a new shelf below the tallest glyph of this one: at x 1000 a glyph 30 wide needs 1031
    // of 1024 pixels.
    if (_shelfX + rgba->w + kPadding > kPageSize) {
      _shelfY += _shelfHeight;
      _shelfX = 0;
      _shelfHeight = 0;
    }
    if (_shelfY + rgba->h + kPadding > kPageSize || rgba->w + kPadding > kPageSize) {
      SDL_FreeSurface(rgba);
      return nullptr;
    }
    glyph.x = _shelfX;
    glyph.y = _shelfY;
    glyph.width = rgba->w;
    glyph.height = rgba->h;
    for (int row = 0; row < rgba->h; ++row) {
      // Copied row by row because the two surfaces may differ in pitch; both hold 4 bytes a pixel.
      std::memcpy(static_cast<uint8_t*>(_page->pixels) + (glyph.y + row) * _page->pitch + glyph.x * 4,
                  static_cast<uint8_t*>(rgba->pixels) + row * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    _shelfX += glyph.width + kPadding;
    _shelfHeight = std::max(_shelfHeight, glyph.height + kPadding);
    _dirty = true;
  }
  // A blank glyph (a space) keeps only its advance.
  return &_glyphs.emplace(key, glyph).first->second;
}

int GlyphCache::LineHeight(int pixelSize) {
  TTF_Font* font = FontOfSize(pixelSize);
  return font == nullptr ? 0 : TTF_FontLineSkip(font);
}

int GlyphCache::Kerning(int pixelSize, char32_t previous, char32_t codepoint) {
  TTF_Font* font = FontOfSize(pixelSize);
  return font == nullptr ? 0 : TTF_GetFontKerningSizeGlyphs32(font, previous, codepoint);
}

void GlyphCache::Reset() {
  _glyphs.clear();
  // Fonts stay open, so refilling the page costs only rendering.
  if (_page != nullptr) SDL_FillRect(_page, nullptr, 0);
  _shelfX = _shelfY = _shelfHeight = 0;
  _dirty = true;
}

SDL_Texture* GlyphCache::Texture() {
  if (_page == nullptr) return nullptr;
  if (_texture == nullptr) {
    _texture =
        SDL_CreateTexture(&_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
    VM_FAIL_COND_V_MSG(_texture == nullptr, nullptr,
                       std::string("Glyph texture could not be created: ") + SDL_GetError());
    SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
    // A new texture has undefined contents, so it needs an upload even when no glyph was added
    // since.
    _dirty = true;
  }
  if (_dirty) {
    SDL_UpdateTexture(_texture, nullptr, _page->pixels, _page->pitch);
    _dirty = false;
  }
  return _texture;
}

}  // namespace vellomar
