/*
 * Turns a level's JSON document into a LevelAsset. The helpers mark bad content on the document
 * and return a partial or default value, so Read can call them one after another and decide once,
 * at the end, whether to build the asset. FromDocument adds the error hand-over, and Load starts
 * from a level name.
 */
#include "game/config/level_asset_loader.h"

#include <cmath>

#include "platform/assets/assets.h"

namespace vellomar {

namespace {

PowerUpConfig ReadPowerUp(const JsonField& field) {
  PowerUpConfig config;
  const JsonField range = field.Member("Range");
  if (range.Size() != 2) {
    range.Fail("expected two numbers [x, y]");
    return config;
  }
  config.Range.x = range.At(0).Float();
  config.Range.y = range.At(1).Float();
  const JsonField speed = field.Member("Speed");
  config.Speed = speed.Float();
  // Written as a negated condition so that NaN, for which every comparison is false, is refused
  // along with zero, negative and infinite speeds.
  if (field.Ok() && !(config.Speed > 0.f && std::isfinite(config.Speed))) speed.Fail("must be above 0");
  return config;
}

Gradient ReadGradient(const JsonField& field) {
  std::vector<Gradient::Key> keys;
  const std::size_t count = field.Size();
  if (field.Ok() && count == 0) field.Fail("needs at least one colour key");
  for (std::size_t i = 0; i < count && field.Ok(); ++i) {
    const JsonField key = field.At(i);
    const JsonField time = key.Member("Time");
    Gradient::Key read{time.Float(), Color::White()};
    // The negated form refuses NaN as well. The loop is left at the key.Ok test below, not here.
    if (key.Ok() && !(read.time >= 0.f && read.time <= 1.f)) time.Fail("must lie in 0 to 1");
    const JsonField color = key.Member("Color");
    const std::string text = color.String();
    if (!key.Ok()) break;
    const std::optional<Color> parsed = LevelAssetLoader::ParseColor(text);
    if (!parsed) {
      color.Fail("expected a colour \"#rrggbb\", found '" + text + "'");
      break;
    }
    read.color = *parsed;
    keys.push_back(read);
  }
  return Gradient(std::move(keys));
}

std::vector<Block> ReadGrid(const JsonField& grid) {
  constexpr int kWidth = LevelEntity::LEVEL_WIDTH;
  constexpr int kHeight = LevelEntity::LEVEL_HEIGHT;
  // Full size from the start, all cells Empty, so even an early return gives the LevelEntity
  // constructor the cell count it expects.
  std::vector<Block> matrix(LevelEntity::CELL_COUNT);
  const std::size_t rows = grid.Size();
  if (!grid.Ok()) return matrix;
  if (rows != kHeight) {
    grid.Fail("expected " + std::to_string(kHeight) + " rows, found " + std::to_string(rows));
    return matrix;
  }
  for (int row = 0; row < kHeight; ++row) {
    const JsonField line = grid.At(static_cast<std::size_t>(row));
    const std::string text = line.String();
    if (!grid.Ok()) return matrix;
    // The size is in bytes, so a non-ASCII character counts as more than one cell and makes the
    // row too long.
    if (text.size() != kWidth) {
      line.Fail("expected " + std::to_string(kWidth) + " cells, found " + std::to_string(text.size()));
      return matrix;
    }
    // Rows are written top first; y counts from the bottom.
    const int y = kHeight - 1 - row;
    for (int x = 0; x < kWidth; ++x) {
      const std::optional<ElementType> type = LevelAssetLoader::CellType(text[static_cast<std::size_t>(x)]);
      if (!type) {
        line.Fail("unknown cell '" + std::string(1, text[static_cast<std::size_t>(x)]) + "' in column " +
                  std::to_string(x));
        return matrix;
      }
      // The text runs row by row but storage runs column by column: the third character of the top
      // row has x = 2 and y = 43 and lands in element 43 + 2 * 44 = 131.
      matrix[static_cast<std::size_t>(LevelEntity::Index(x, y))] = Block(*type);
    }
  }
  return matrix;
}

// The digit's value, 0 to 15, or -1 for any other character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Must stay the inverse of CellChar: a new element type needs its character in both switches.
std::optional<ElementType> LevelAssetLoader::CellType(char cell) {
  switch (cell) {
    case '.':
      return ElementType::Empty;
    case '#':
      return ElementType::Default;
    case 'X':
      return ElementType::Indestructable;
    case 'H':
      return ElementType::HorizontalLineExplosion;
    case 'V':
      return ElementType::VerticalLineExplosion;
    case 'R':
      return ElementType::RadialExplosion;
    default:
      return std::nullopt;
  }
}

char LevelAssetLoader::CellChar(ElementType type) {
  switch (type) {
    case ElementType::Empty:
      return '.';
    case ElementType::Default:
      return '#';
    case ElementType::Indestructable:
      return 'X';
    case ElementType::HorizontalLineExplosion:
      return 'H';
    case ElementType::VerticalLineExplosion:
      return 'V';
    case ElementType::RadialExplosion:
      return 'R';
  }
  // Reached only by a value outside the enumeration; CellType refuses '?', so such a cell does not
  // read back.
  return '?';
}

std::optional<Color> LevelAssetLoader::ParseColor(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  uint8_t channels[4] = {0, 0, 0, 255};
  // Each pass reads two digits. "#ff8000" takes three passes and gives 255, 128, 0, with alpha
  // left at 255; the nine-character form takes a fourth pass that sets alpha.
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const int high = HexDigit(text[1 + i * 2]);
    const int low = HexDigit(text[2 + i * 2]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[i] = static_cast<uint8_t>(high * 16 + low);
  }
  return FromRgba8(Rgba8{channels[0], channels[1], channels[2], channels[3]});
}

std::unique_ptr<LevelAsset> LevelAssetLoader::Read(std::string name, const JsonField& root) {
  LevelEntity level(ReadGrid(root.Member("Grid")), nullptr);
  level.SplitPowerUpConfig = ReadPowerUp(root.Member("SplitPowerUpConfig"));
  level.ThrowBallUpChance = ReadPowerUp(root.Member("ThrowBallUpChance"));
  Gradient gradient = ReadGradient(root.Member("Gradient"));
  const bool viewMatrix = root.BoolOr("ViewMatrix", false);
  // Has to come before the texture is made: after a failure the gradient may hold no keys and the
  // grid may be half filled.
  if (!root.Ok()) return nullptr;
  // Drawn while `gradient` still has its keys; the next statement moves both it and the level into
  // the asset.
  level.GradientTexture =
      std::make_shared<const Texture2D>(Texture2D::FromGradient(gradient, LevelAsset::GRADIENT_RESOLUTION));
  auto asset = std::make_unique<LevelAsset>(std::move(name), std::move(level), std::move(gradient));
  asset->ViewMatrix = viewMatrix;
  return asset;
}

std::unique_ptr<LevelAsset> LevelAssetLoader::FromDocument(std::string name, const JsonDocument& document,
                                                           std::optional<LoadError>& error) {
  std::unique_ptr<LevelAsset> asset = Read(std::move(name), document.Root());
  if (!document.Ok()) {
    // Copied out because the document may be a temporary, as it is in Load, and gone once the call
    // ends.
    error = document.Error();
    return nullptr;
  }
  return asset;
}

std::unique_ptr<LevelAsset> LevelAssetLoader::Load(std::string_view name, std::optional<LoadError>& error) {
  return FromDocument(std::string(name), Assets::LoadConfig(ConfigPath(name)), error);
}

}  // namespace vellomar
