#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/data/player_game_data.h"

namespace vellomar {

// Writes the fields of a save this build knows, straight from the message, as protobuf's
// deterministic writer does (number order, map entries by key), through lists it keeps so that
// nothing is allocated once they have grown. Unknown fields cannot be reached from here: a save
// holding any measures less than its ByteSizeLong(), which tells the caller to write it another
// way.
class SaveFieldWriter {
 public:
  static constexpr std::size_t kTooLong = SIZE_MAX;

  // Sorts the maps of `save` into the lists and measures its known fields in bytes.
  std::size_t Prepare(const PlayerGameData& save);
  // Writes `save`, prepared last, to `out`; the number of bytes written, or kTooLong when more
  // than `capacity` were needed (`out` then holds the first `capacity` at most).
  std::size_t Write(const PlayerGameData& save, char* out, std::size_t capacity) const;

 private:
  struct World {
    int32_t key;
    uint32_t levels;     // its first level in _levels
    uint32_t levelsEnd;  // past its last
    std::size_t size;    // of its WorldData
  };
  std::vector<std::pair<int32_t, const WorldData*>> _worldMessages;  // sorted by key
  std::vector<World> _worlds;
  std::vector<std::pair<int32_t, int32_t>> _levels;  // every world's, each world's by key
  std::vector<std::pair<int32_t, const StorePurchaseData*>> _purchases;
  std::size_t _storeSize = 0;
};

}  // namespace vellomar
