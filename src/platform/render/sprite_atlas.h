#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/color.h"
#include "platform/render/sprite.h"

struct SDL_Surface;

namespace vellomar {

// The one texture everything drawn often comes from (balls, blocks, particles, the white
// pixel behind rectangles and lines), so a frame of thousands of sprites is one batch.
// Kept in memory; a renderer uploads it again whenever `version()` changes. Places and sizes
// are known as soon as a sprite is added; the pixels are painted into the atlas only when first
// asked for (`surface()`, `PixelAt`), so a run that never draws never pays for them.
class SpriteAtlas {
 public:
  // Paints one pixel of a generated sprite: x, y from the top-left, size of the sprite.
  using Painter = std::function<Color(int x, int y, int width, int height)>;

  // Room for the game's backgrounds, wheel and screen art beside the sprites of play.
  static constexpr int kDefaultSize = 2048;
  // Always present: a solid white patch whose centre is sampled for untextured shapes.
  static constexpr std::string_view kWhiteSprite = "white";

  explicit SpriteAtlas(int size = kDefaultSize);
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  // Adds (or replaces, when the name exists and the size matches) a sprite painted in code.
  // Returns an invalid sprite, with an error logged, when the atlas is full.
  Sprite AddGenerated(std::string_view name, int width, int height, const Painter& painter,
                      float pixelsPerUnit = 0.f);
  // Loads a PNG file into the atlas; an invalid sprite and one error line when it can't.
  Sprite AddPng(std::string_view name, const std::filesystem::path& file, float pixelsPerUnit = 100.f);

  // Adds every PNG file of a folder (not its subfolders), each named by its file name
  // without ".png", the tallest first (the shelves pack best so) and then by name; returns how
  // many were added. A missing folder adds none. Only the headers are read now: the images are
  // decoded when the atlas's pixels are first needed (one error line each that can't be then).
  // The folder's "borders.txt", when present, gives the sliced borders (see ReadBorders).
  int AddPngFolder(const std::filesystem::path& folder, float pixelsPerUnit = 100.f);

  // Sets the border a sliced image keeps; false, with one error line, for an unknown sprite or
  // a border wider or taller than it.
  bool SetBorder(std::string_view name, const SpriteBorder& border);
  // Reads lines "name left bottom right top" (pixels; blank lines and "#" comments skipped)
  // and sets each border; a bad line is logged and skipped. Returns how many were set.
  int ReadBorders(const std::filesystem::path& file);

  // Invalid (id -1) when no sprite has the name.
  Sprite Find(std::string_view name) const;
  const Sprite& White() const { return _sprites.front(); }
  // The sprite's pixel (x, y from its top-left).
  Rgba8 PixelAt(const Sprite& sprite, int x, int y) const;

  int size() const { return _size; }
  int version() const { return _version; }
  // The atlas's pixels, every sprite added so far painted in; null when they can't be made.
  SDL_Surface* surface() const;
  // Sprites whose pixels are not in the atlas's surface yet.
  int pendingCount() const;

 private:
  struct Pending;
  bool Reserve(int width, int height, int& x, int& y);
  // Places (or finds) the sprite's rectangle; an invalid sprite when it does not fit.
  Sprite Place(std::string_view name, int width, int height, float pixelsPerUnit, int& index);
  Sprite Store(std::string_view name, SDL_Surface& pixels, float pixelsPerUnit);
  // Paints every pending sprite into the surface, making the surface first.
  void PaintPending() const;

  int _size;
  mutable SDL_Surface* _surface = nullptr;
  mutable std::vector<Pending> _pending;
  mutable bool _surfaceFailed = false;
  std::vector<Sprite> _sprites;
  std::unordered_map<std::string, int> _byName;
  int _shelfX = 0;
  int _shelfY = 0;
  int _shelfHeight = 0;
  int _version = 0;
};

}  // namespace vellomar
