#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/config/level_asset.h"
#include "platform/assets/json_reader.h"

namespace vellomar {

// Level files, config/levels/<name>.json:
//   {"SplitPowerUpConfig": {"Range": [x, y], "Speed": s}, "ThrowBallUpChance": {...},
//    "Gradient": [{"Time": 0, "Color": "#rrggbb"}, ...],
//    "Grid": [44 texts of 44 characters, top row first]}
// Cells: '.' empty, '#' ordinary, 'X' indestructible, 'H' row, 'V' column, 'R' square explosive.
class LevelAssetLoader {
 public:
  static std::string ConfigPath(std::string_view name) { return "levels/" + std::string(name); }

  // Reads the level from a parsed file; on bad content the document holds the error and the
  // result is none.
  static std::unique_ptr<LevelAsset> Read(std::string name, const JsonField& root);
  // The same from a whole file; none, with the document's error in `error`, on bad content.
  static std::unique_ptr<LevelAsset> FromDocument(std::string name, const JsonDocument& document,
                                                  std::optional<LoadError>& error);
  static std::unique_ptr<LevelAsset> Load(std::string_view name, std::optional<LoadError>& error);

  static std::optional<ElementType> CellType(char cell);
  static char CellChar(ElementType type);
  // "#rrggbb" or "#rrggbbaa".
  static std::optional<Color> ParseColor(std::string_view text);
};

}  // namespace vellomar
