#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/data/player_game_data.h"

namespace vellomar {

// The save as readable JSON, for people and tools: every field of the schema under its schema
// name, in field-number order, zeros included. Maps become arrays of entries in ascending key
// order whose keys are labelled with how they count ("world (0-based)", "level (0-based)",
// "itemId"); results are schema names ("WON_GOLD"), or numbers for values the schema does not
// name. An absent StoreData is null, a present one an object even when empty. Fields the
// schema does not know are carried as "unknownFields": their wire bytes in Base64.
std::string SaveToJson(const PlayerGameData& save);

// Reads such JSON into `save` (missing fields are zero, as proto3 reads them). Anything that
// does not fit the schema is refused: the result says which field and why, and `save` is
// unspecified.
std::optional<std::string> SaveFromJson(std::string_view json, PlayerGameData& save);

}  // namespace vellomar
