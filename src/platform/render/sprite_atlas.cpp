#include "platform/render/sprite_atlas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "framework/core/check.h"
#include "framework/core/log.h"

namespace vellomar {

namespace {

constexpr int kPadding = 2;
constexpr int kWhiteSize = 4;

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SurfacePtr NewRgbaSurface(int width, int height) {
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
}

uint8_t* PixelPointer(SDL_Surface& surface, int x, int y) {
  return static_cast<uint8_t*>(surface.pixels) + y * surface.pitch + x * 4;
}

// The image of a PNG file in RGBA order; null, with one error line naming the file, when it can't.
SurfacePtr LoadRgba(const std::filesystem::path& file) {
  SurfacePtr loaded(IMG_Load(file.string().c_str()));
  VM_FAIL_COND_V_MSG(!loaded, nullptr,
                     "Sprite image could not be loaded from " + file.string() + ": " + IMG_GetError());
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  VM_FAIL_COND_V_MSG(
      !rgba, nullptr,
      "Sprite image " + file.string() + " has a pixel format that can't be read: " + SDL_GetError());
  return rgba;
}

}  // namespace

SpriteAtlas::SpriteAtlas(int size) : _size(std::max(size, 64)) {
  _surface = NewRgbaSurface(_size, _size).release();
  VM_FAIL_COND_MSG(_surface == nullptr, std::string("Sprite atlas could not be created: ") + SDL_GetError());
  SDL_FillRect(_surface, nullptr, 0);
  AddGenerated(kWhiteSprite, kWhiteSize, kWhiteSize, [](int, int, int, int) { return Color::White(); });
}

SpriteAtlas::~SpriteAtlas() { SDL_FreeSurface(_surface); }

bool SpriteAtlas::Reserve(int width, int height, int& x, int& y) {
  if (width + kPadding > _size || height + kPadding > _size) return false;
  if (_shelfX + width + kPadding > _size) {
    _shelfY += _shelfHeight;
    _shelfX = 0;
    _shelfHeight = 0;
  }
  if (_shelfY + height + kPadding > _size) return false;
  x = _shelfX + kPadding / 2;
  y = _shelfY + kPadding / 2;
  _shelfX += width + kPadding;
  _shelfHeight = std::max(_shelfHeight, height + kPadding);
  return true;
}

Sprite SpriteAtlas::Store(std::string_view name, SDL_Surface& pixels, float pixelsPerUnit) {
  if (_surface == nullptr) return {};
  const std::string key(name);
  Sprite sprite;
  const auto existing = _byName.find(key);
  if (existing != _byName.end()) {
    sprite = _sprites[static_cast<size_t>(existing->second)];
    VM_FAIL_COND_V_MSG(sprite.width != pixels.w || sprite.height != pixels.h, {},
                       "Sprite \"" + key + "\" can't be replaced by an image of another size");
  } else {
    int x = 0;
    int y = 0;
    VM_FAIL_COND_V_MSG(!Reserve(pixels.w, pixels.h, x, y), {},
                       "Sprite atlas is full; sprite \"" + key + "\" was not added");
    sprite.id = static_cast<int>(_sprites.size());
    sprite.x = x;
    sprite.y = y;
    sprite.width = pixels.w;
    sprite.height = pixels.h;
  }
  sprite.pixelsPerUnit = pixelsPerUnit > 0.f ? pixelsPerUnit : static_cast<float>(pixels.w);
  for (int row = 0; row < pixels.h; ++row) {
    std::memcpy(PixelPointer(*_surface, sprite.x, sprite.y + row), PixelPointer(pixels, 0, row),
                static_cast<size_t>(pixels.w) * 4);
  }
  if (existing != _byName.end()) {
    _sprites[static_cast<size_t>(sprite.id)] = sprite;
  } else {
    _sprites.push_back(sprite);
    _byName.emplace(key, sprite.id);
  }
  ++_version;
  return sprite;
}

Sprite SpriteAtlas::AddGenerated(std::string_view name, int width, int height, const Painter& painter,
                                 float pixelsPerUnit) {
  VM_FAIL_COND_V_MSG(width <= 0 || height <= 0, {},
                     "Sprite \"" + std::string(name) + "\" needs a positive size");
  SurfacePtr pixels = NewRgbaSurface(width, height);
  if (!pixels) return {};
  for (int y = 0; y < height; ++y) {
    uint8_t* row = PixelPointer(*pixels, 0, y);
    for (int x = 0; x < width; ++x) {
      const Rgba8 c = ToRgba8(painter(x, y, width, height));
      row[x * 4 + 0] = c.r;
      row[x * 4 + 1] = c.g;
      row[x * 4 + 2] = c.b;
      row[x * 4 + 3] = c.a;
    }
  }
  return Store(name, *pixels, pixelsPerUnit);
}

Sprite SpriteAtlas::AddPng(std::string_view name, const std::filesystem::path& file, float pixelsPerUnit) {
  SurfacePtr rgba = LoadRgba(file);
  if (!rgba) return {};
  return Store(name, *rgba, pixelsPerUnit);
}

int SpriteAtlas::AddPngFolder(const std::filesystem::path& folder, float pixelsPerUnit) {
  std::error_code error;
  std::vector<std::pair<SurfacePtr, std::filesystem::path>> images;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!entry.is_regular_file(error) || entry.path().extension() != ".png") continue;
    SurfacePtr rgba = LoadRgba(entry.path());
    if (rgba) images.emplace_back(std::move(rgba), entry.path());
  }
  std::sort(images.begin(), images.end(), [](const auto& a, const auto& b) {
    return a.first->h != b.first->h ? a.first->h > b.first->h : a.second < b.second;
  });
  int added = 0;
  for (const auto& [pixels, file] : images)
    added += Store(file.stem().string(), *pixels, pixelsPerUnit).valid() ? 1 : 0;
  const std::filesystem::path borders = folder / "borders.txt";
  if (std::filesystem::is_regular_file(borders, error)) ReadBorders(borders);
  return added;
}

bool SpriteAtlas::SetBorder(std::string_view name, const SpriteBorder& border) {
  const auto found = _byName.find(std::string(name));
  VM_FAIL_COND_V_MSG(found == _byName.end(), false,
                     "Sprite \"" + std::string(name) + "\" has no image to set a border on");
  Sprite& sprite = _sprites[static_cast<size_t>(found->second)];
  const bool fits = border.left >= 0 && border.right >= 0 && border.top >= 0 && border.bottom >= 0 &&
                    border.left + border.right <= sprite.width && border.top + border.bottom <= sprite.height;
  VM_FAIL_COND_V_MSG(!fits, false, "Sprite \"" + std::string(name) + "\": the border does not fit its size");
  sprite.border = border;
  return true;
}

int SpriteAtlas::ReadBorders(const std::filesystem::path& file) {
  std::ifstream in(file);
  VM_FAIL_COND_V_MSG(!in, 0, "Sprite borders could not be read from " + file.string());
  int set = 0;
  int lineNumber = 0;
  std::string line;
  while (std::getline(in, line)) {
    ++lineNumber;
    const size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    std::istringstream fields(line);
    std::string name;
    SpriteBorder border;
    std::string extra;
    const bool parsed =
        static_cast<bool>(fields >> name >> border.left >> border.bottom >> border.right >> border.top) &&
        !(fields >> extra);
    if (!parsed) {
      Log::Error(file.string() + ":" + std::to_string(lineNumber) +
                 ": expected \"name left bottom right top\"");
      continue;
    }
    set += SetBorder(name, border) ? 1 : 0;
  }
  return set;
}

Sprite SpriteAtlas::Find(std::string_view name) const {
  const auto found = _byName.find(std::string(name));
  return found == _byName.end() ? Sprite{} : _sprites[static_cast<size_t>(found->second)];
}

Rgba8 SpriteAtlas::PixelAt(const Sprite& sprite, int x, int y) const {
  if (_surface == nullptr || !sprite.valid() || x < 0 || y < 0 || x >= sprite.width || y >= sprite.height) {
    return {};
  }
  const uint8_t* p = PixelPointer(*_surface, sprite.x + x, sprite.y + y);
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace vellomar
