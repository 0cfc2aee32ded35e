// The save as JSON, as `vellomar-save write` takes it from the player: any text is either
// refused with the field at fault or read into a save, and a save read from JSON is shown again
// as JSON that reads back to the same bytes.
#include "game/data/save_json.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/data/save_codec.h"

using namespace vellomar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  PlayerGameData save;
  if (const auto problem = SaveFromJson(json, save)) {
    if (problem->empty()) std::abort();
    return 0;
  }
  PlayerGameData again;
  if (SaveFromJson(SaveToJson(save), again).has_value()) std::abort();
  if (SerializeSave(again) != SerializeSave(save)) std::abort();
  return 0;
}
