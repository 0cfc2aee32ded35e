#pragma once

#include <string>

#include "game/data/player_game_data.h"

namespace vellomar {

// The save as readable JSON: every field of the schema under its schema name (zeros too), level
// results by world and level with their indices 0-based as the schema stores them, item ids and
// maps in ascending key order, results by their schema names, StoreData null when absent. Fields
// the schema does not know are not shown. The same save always gives the same text.
std::string SaveToJson(const PlayerGameData& save, int indent = 2);

}  // namespace vellomar
