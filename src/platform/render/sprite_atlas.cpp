/*
 * Packs named images into one square RGBA surface and hands out Sprite values that say where each
 * lies. Adding has two stages: Place reserves a region and an id at once, while the pixels usually
 * wait in _pending until surface() or PixelAt first needs them and PaintPending copies them in.
 * Images from a folder are placed by the size in their PNG header and decoded only at that point.
 * Ids index _sprites, and _byName maps names to ids, so both must grow together.
 */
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

// Added once to each dimension and split over both sides: every sprite has a one-pixel margin,
// which puts neighbours two pixels apart.
constexpr int kPadding = 2;
constexpr int kWhiteSize = 4;

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SurfacePtr NewRgbaSurface(int width, int height) {
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
}

// Rows are stepped by pitch, not width * 4, because a surface may pad its rows.
uint8_t* PixelPointer(SDL_Surface& surface, int x, int y) {
  return static_cast<uint8_t*>(surface.pixels) + y * surface.pitch + x * 4;
}

// The image of a PNG file in RGBA order; null, with one error line naming the file, when it can't.
SurfacePtr LoadRgba(const std::filesystem::path& file) {
  SurfacePtr loaded(IMG_Load(file.string().c_str()));
  VM_FAIL_COND_V_MSG(!loaded, nullptr,
                     "Sprite image could not be loaded from " + file.string() + ": " + IMG_GetError());
  // The row copies elsewhere assume four bytes per pixel in this order, so palette, grey and RGB
  // images are converted first.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  VM_FAIL_COND_V_MSG(
      !rgba, nullptr,
      "Sprite image " + file.string() + " has a pixel format that can't be read: " + SDL_GetError());
  return rgba;
}

// The size a PNG file declares in its header (signature, then the IHDR chunk); false when the
// file can't be read or is no PNG.
bool ReadPngSize(const std::filesystem::path& file, int& width, int& height) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[24] = {};
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
  constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Bytes 0 to 7 are the signature, 8 to 11 the chunk length, 12 to 15 its type, then width at 16
  // and height at 20.
  if (std::memcmp(header, kSignature, sizeof kSignature) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0)
    return false;
  // PNG stores numbers with the high byte first: bytes 0, 0, 1, 44 give 256 + 44 = 300.
  const auto big = [&](int at) {
    return (uint32_t{header[at]} << 24) | (uint32_t{header[at + 1]} << 16) | (uint32_t{header[at + 2]} << 8) |
           uint32_t{header[at + 3]};
  };
  const uint32_t w = big(16);
  const uint32_t h = big(20);
  // The limit of 65536 also keeps the casts to int from overflowing.
  if (w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// Does no bounds check: the caller must have made sure that `pixels` has the size of the sprite's
// region.
void CopyInto(SDL_Surface& atlas, const Sprite& sprite, SDL_Surface& pixels) {
  for (int row = 0; row < pixels.h; ++row) {
    std::memcpy(PixelPointer(atlas, sprite.x, sprite.y + row), PixelPointer(pixels, 0, row),
                static_cast<size_t>(pixels.w) * 4);
  }
}

}  // namespace

// A sprite placed whose pixels are not painted yet: generated ones hold theirs, files are read
// when painted.
struct SpriteAtlas::Pending {
  // Index into _sprites, looked up again when painting, so the region is read from there.
  int id = -1;
  std::filesystem::path file;
  SurfacePtr pixels;
};

// The white sprite is the first one placed, so it has id 0 and sits at (1, 1).
SpriteAtlas::SpriteAtlas(int size) : _size(std::max(size, 64)) {
  AddGenerated(kWhiteSprite, kWhiteSize, kWhiteSize, [](int, int, int, int) { return Color::White(); });
}

SpriteAtlas::~SpriteAtlas() { SDL_FreeSurface(_surface); }

int SpriteAtlas::pendingCount() const { return static_cast<int>(_pending.size()); }

SDL_Surface* SpriteAtlas::surface() const {
  PaintPending();
  return _surface;
}

void SpriteAtlas::PaintPending() const {
  if (_pending.empty() && _surface != nullptr) return;
  // A failed creation is remembered: it is not tried again, and Place refuses further sprites from
  // then on.
  if (_surface == nullptr && !_surfaceFailed) {
    _surface = NewRgbaSurface(_size, _size).release();
    _surfaceFailed = _surface == nullptr;
    VM_FAIL_COND_MSG(_surfaceFailed, std::string("Sprite atlas could not be created: ") + SDL_GetError());
    // Zero is transparent black, which is what the margins and any region left unpainted show.
    SDL_FillRect(_surface, nullptr, 0);
  }
  if (_surface == nullptr) return;
  for (Pending& pending : _pending) {
    const Sprite& sprite = _sprites[static_cast<size_t>(pending.id)];
    if (!pending.pixels) pending.pixels = LoadRgba(pending.file);
    if (!pending.pixels) continue;
    // The region was reserved from the header read earlier; a file that has grown since would be
    // copied over its neighbours.
    if (pending.pixels->w != sprite.width || pending.pixels->h != sprite.height) {
      Log::Error("Sprite image " + pending.file.string() + " changed its size since it was added");
      continue;
    }
    CopyInto(*_surface, sprite, *pending.pixels);
  }
  // Entries that failed are dropped too, so a bad file is reported once and not read again.
  _pending.clear();
}

// Fills shelves from left to right, each as high as its tallest sprite, and opens the next below
// when a row is full. In an atlas of 64, a 4x4 sprite takes a 6x6 cell and lands at (1, 1). A
// 60x10 one then needs 6 + 62 = 68 columns, so a shelf starts at row 6 and the sprite lands at (1,
// 7).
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

// Registers the sprite without touching pixels. A known name keeps its id, region and border and
// only takes the new pixelsPerUnit, so earlier copies of the Sprite still point at the right
// place. `index` is set only on success.
Sprite SpriteAtlas::Place(std::string_view name, int width, int height, float pixelsPerUnit, int& index) {
  VM_FAIL_COND_V(_surfaceFailed, {});
  const std::string key(name);
  Sprite sprite;
  const auto existing = _byName.find(key);
  if (existing != _byName.end()) {
    sprite = _sprites[static_cast<size_t>(existing->second)];
    VM_FAIL_COND_V_MSG(sprite.width != width || sprite.height != height, {},
                       "Sprite \"" + key + "\" can't be replaced by an image of another size");
  } else {
    int x = 0;
    int y = 0;
    VM_FAIL_COND_V_MSG(!Reserve(width, height, x, y), {},
                       "Sprite atlas is full; sprite \"" + key + "\" was not added");
    sprite.id = static_cast<int>(_sprites.size());
    sprite.x = x;
    sprite.y = y;
    sprite.width = width;
    sprite.height = height;
  }
  // Without a positive value the width is used, which makes the sprite one world unit wide: 32
  // pixels / 32 = 1.
  sprite.pixelsPerUnit = pixelsPerUnit > 0.f ? pixelsPerUnit : static_cast<float>(width);
  if (existing != _byName.end()) {
    _sprites[static_cast<size_t>(sprite.id)] = sprite;
  } else {
    _sprites.push_back(sprite);
    _byName.emplace(key, sprite.id);
  }
  index = sprite.id;
  // Replacing a sprite counts as well, since its pixels change even though its region doesn't.
  ++_version;
  return sprite;
}

Sprite SpriteAtlas::Store(std::string_view name, SDL_Surface& pixels, float pixelsPerUnit) {
  int index = -1;
  const Sprite sprite = Place(name, pixels.w, pixels.h, pixelsPerUnit, index);
  if (!sprite.valid()) return sprite;
  // Once the pixels exist, a sprite added later is painted at once; before, it waits with them.
  if (_surface != nullptr && _pending.empty()) {
    CopyInto(*_surface, sprite, pixels);
  } else {
    // The callers free their surface on return, so a waiting sprite needs a copy of its own.
    SurfacePtr copy = NewRgbaSurface(pixels.w, pixels.h);
    if (!copy) return {};
    for (int row = 0; row < pixels.h; ++row)
      std::memcpy(PixelPointer(*copy, 0, row), PixelPointer(pixels, 0, row),
                  static_cast<size_t>(pixels.w) * 4);
    _pending.push_back(Pending{sprite.id, {}, std::move(copy)});
  }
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
      // The painter is called once per pixel, row by row from the top, with the pixel's position
      // and the full size.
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
  struct Image {
    std::filesystem::path file;
    int width = 0;
    int height = 0;
  };
  std::error_code error;
  std::vector<Image> images;
  // A folder that can't be opened gives an empty range, so nothing is added. Subfolders are not
  // entered, and the extension must be lower case.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!entry.is_regular_file(error) || entry.path().extension() != ".png") continue;
    Image image{entry.path()};
    if (ReadPngSize(image.file, image.width, image.height)) {
      images.push_back(std::move(image));
    } else {
      Log::Error("Sprite image could not be loaded from " + image.file.string() +
                 ": not a readable PNG file");
    }
  }
  // Tallest first lets sprites of similar height share a shelf, wasting less of it. Equal heights
  // go by path, because directory order is unspecified and the layout and ids would otherwise
  // vary.
  std::sort(images.begin(), images.end(), [](const Image& a, const Image& b) {
    return a.height != b.height ? a.height > b.height : a.file < b.file;
  });
  int added = 0;
  for (Image& image : images) {
    int index = -1;
    // An image that doesn't fit is skipped, and smaller ones after it may still find room.
    if (!Place(image.file.stem().string(), image.width, image.height, pixelsPerUnit, index).valid()) continue;
    _pending.push_back(Pending{index, std::move(image.file), nullptr});
    ++added;
  }
  const std::filesystem::path borders = folder / "borders.txt";
  // Borders come after the images because SetBorder only accepts names already placed.
  if (std::filesystem::is_regular_file(borders, error)) ReadBorders(borders);
  return added;
}

// Changes the stored sprite only; Sprite values handed out earlier keep their old border until
// they are looked up again.
bool SpriteAtlas::SetBorder(std::string_view name, const SpriteBorder& border) {
  const auto found = _byName.find(std::string(name));
  VM_FAIL_COND_V_MSG(found == _byName.end(), false,
                     "Sprite \"" + std::string(name) + "\" has no image to set a border on");
  Sprite& sprite = _sprites[static_cast<size_t>(found->second)];
  // Opposite edges may meet but not overlap: for a width of 10, left 6 and right 4 pass, while 6
  // and 5 are refused.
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
    // Exactly five fields are required: "panel 4 4 4 4" passes, one number fewer or more doesn't.
    // Names therefore can't contain spaces here.
    const bool parsed =
        static_cast<bool>(fields >> name >> border.left >> border.bottom >> border.right >> border.top) &&
        !(fields >> extra);
    if (!parsed) {
      Log::Error(file.string() + ":" + std::to_string(lineNumber) +
                 ": expected \"name left bottom right top\"");
      continue;
    }
    // Only borders actually set are counted; a refused one is logged by SetBorder and reading goes
    // on.
    set += SetBorder(name, border) ? 1 : 0;
  }
  return set;
}

// An unknown name gives a default Sprite, whose id of -1 makes valid() false.
Sprite SpriteAtlas::Find(std::string_view name) const {
  const auto found = _byName.find(std::string(name));
  return found == _byName.end() ? Sprite{} : _sprites[static_cast<size_t>(found->second)];
}

// Coordinates are relative to the sprite's top-left corner. The bounds check keeps reads out of
// the margin and neighbouring sprites; outside it the result is a default Rgba8.
Rgba8 SpriteAtlas::PixelAt(const Sprite& sprite, int x, int y) const {
  PaintPending();
  if (_surface == nullptr || !sprite.valid() || x < 0 || y < 0 || x >= sprite.width || y >= sprite.height) {
    return {};
  }
  const uint8_t* p = PixelPointer(*_surface, sprite.x + x, sprite.y + y);
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace vellomar
