#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/data/player_game_data.h"

namespace vellomar {

// A new player's save: five of each power-up and one lucky wheel spin, nothing else.
PlayerGameData FreshSave();

// The stored form of a save: its proto3 bytes (fields in number order, map entries by key,
// unknown fields last) in standard Base64 with padding and no line breaks.
std::string SerializeSave(const PlayerGameData& save);
std::string EncodeSave(const PlayerGameData& save);
// (A SaveEncoder gives the same through buffers it keeps, for saves made in play.)

// Reads a stored text into `save`. On failure returns why, and `save` is unspecified.
std::optional<std::string> DecodeSave(std::string_view text, PlayerGameData& save);

}  // namespace vellomar
