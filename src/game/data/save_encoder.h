#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/player_game_data.h"

namespace vellomar {

// Writes saves in their stored form through buffers it keeps, so that once they have grown to a
// save's size an encoding allocates nothing. The bytes are protobuf's deterministic ones (fields
// in number order, map entries by key, unknown fields last and byte for byte): protobuf writes
// the message, and the map entries are then put in key order here, through a list kept from one
// save to the next (protobuf's own deterministic writer allocates one for every map).
class SaveEncoder {
 public:
  // The proto bytes of `save`; valid until the next call.
  std::string_view Serialize(const PlayerGameData& save);
  // The stored form: those bytes in standard Base64 with padding; valid until the next call.
  std::string_view Encode(const PlayerGameData& save);

  // Where in protobuf's bytes one map entry is, as offsets from their start.
  struct EntrySpan {
    int32_t key;
    uint32_t begin;  // its tag
    uint32_t value;  // past its key
    uint32_t end;
  };

 private:
  std::string _written;  // protobuf's bytes, map entries in the maps' own order
  std::string _bytes;    // the same in key order
  std::string _text;
  // The entries of the map being ordered, above those of the map it is nested in.
  std::vector<EntrySpan> _entries;
};

}  // namespace vellomar
