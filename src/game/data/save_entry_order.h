#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/data/player_game_data.h"

namespace vellomar {

// Where in a save's bytes one map entry is, as offsets from their start.
struct MapEntrySpan {
  int32_t key;
  uint32_t begin;  // its tag
  uint32_t value;  // past its key
  uint32_t end;
};

// Writes `written`, protobuf's bytes of `save` with the map entries in the maps' own order, to
// `out` (as many bytes) with the entries of every map in key order, as protobuf's deterministic
// writer gives them; everything else, unknown fields included, is copied as it stands. `entries`
// is a list the caller keeps, so that nothing is allocated once it has grown. False when the
// bytes are not as protobuf writes them for `save`; `out` is then unspecified.
bool PutMapEntriesInKeyOrder(std::string_view written, const PlayerGameData& save,
                             std::vector<MapEntrySpan>& entries, char* out);

}  // namespace vellomar
