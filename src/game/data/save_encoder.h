#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/player_game_data.h"
#include "game/data/save_entry_order.h"

namespace vellomar {

// Writes saves in their stored form through buffers it keeps, so that once they have grown to a
// save's size an encoding allocates nothing (protobuf's own deterministic writer allocates a
// sorted list for every map). The bytes are protobuf's deterministic ones: fields in number
// order, map entries by key, unknown fields last and byte for byte.
class SaveEncoder {
 public:
  // The proto bytes of `save`; valid until the next call.
  std::string_view Serialize(const PlayerGameData& save);
  // The stored form: those bytes in standard Base64 with padding; valid until the next call.
  std::string_view Encode(const PlayerGameData& save);

 private:
  std::string _written;                // protobuf's bytes, map entries in the maps' own order,
  std::vector<MapEntrySpan> _entries;  // put in key order through this list
  std::string _bytes;
  std::string _text;
};

}  // namespace vellomar
