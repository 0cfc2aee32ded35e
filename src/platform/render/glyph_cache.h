#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct _TTF_Font;

namespace vellomar {

// Rasterised glyphs of the DejaVu font, white on transparent, packed into one texture of a
// renderer and tinted when drawn; each (code point, pixel size) is rendered once.
class GlyphCache {
 public:
  struct Glyph {
    int x = 0;  // region in the cache texture
    int y = 0;
    int width = 0;
    int height = 0;
    int advance = 0;  // pen movement to the next glyph
  };

  static constexpr int kPageSize = 1024;

  // Looks the font up at once; without it, one error line and `available()` stays false.
  explicit GlyphCache(SDL_Renderer& renderer);
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  bool available() const { return _fontPath.has_value(); }
  // Pixel sizes are whole and kept within what reads on a screen.
  static int ClampSize(float pixelSize);

  // Null when the glyph can't be rendered or the page is full (call Reset, then again).
  const Glyph* Get(char32_t codepoint, int pixelSize);
  int LineHeight(int pixelSize);
  int Kerning(int pixelSize, char32_t previous, char32_t codepoint);
  // Forgets every glyph; the caller draws what it has batched first.
  void Reset();
  // The texture, brought up to date with the glyphs added since the last call.
  SDL_Texture* Texture();
  // The glyphs' pixels in memory, as the texture holds them after Texture().
  const SDL_Surface* page() const { return _page; }

 private:
  _TTF_Font* FontOfSize(int pixelSize);

  SDL_Renderer& _renderer;
  std::optional<std::filesystem::path> _fontPath;
  std::map<int, _TTF_Font*> _fonts;
  std::unordered_map<uint64_t, Glyph> _glyphs;
  SDL_Surface* _page = nullptr;
  SDL_Texture* _texture = nullptr;
  bool _dirty = false;
  int _shelfX = 0;
  int _shelfY = 0;
  int _shelfHeight = 0;
};

}  // namespace vellomar
