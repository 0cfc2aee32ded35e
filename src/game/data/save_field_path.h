#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/player_game_data.h"

namespace vellomar {

// One value of the save, found by a path of the schema's own names, indices and keys 0-based as
// the schema stores them:
//   Diamonds, PowerUpMultipleQuantity, ... (every singular number of PlayerGameData)
//   IsLocalizationSet                                  true or false
//   UnlockedIds[I], TutorialIds[I], and .Count of each  an entry by position, their number
//   WorldProgression[W].LevelResult[L]                  a level's result (NOT_PLAYED when missing)
//   WorldProgression.Count, WorldProgression[W].LevelResult.Count
//   StoreData                                           present or absent
//   StoreData.PurchaseData[ID].LastPurchaseDay, .NumberOfTimes (0 when missing), .Count
struct SaveFieldValue {
  enum class Kind { Number, Boolean, Result, Presence };
  Kind kind = Kind::Number;
  int64_t number = 0;  // a boolean or a presence as 0 or 1, a result as its schema number
};

struct SaveFieldRead {
  std::optional<SaveFieldValue> value;
  std::string error;  // why the path names nothing, when there is no value
};

SaveFieldRead ReadSaveField(const PlayerGameData& save, std::string_view path);

// The result's schema name ("WON_GOLD") and its number; none for a name the schema lacks. The
// game's own spelling ("WonGold") is accepted too.
std::optional<int64_t> ParseResultName(std::string_view name);
std::string_view ResultSchemaName(int64_t number);

}  // namespace vellomar
