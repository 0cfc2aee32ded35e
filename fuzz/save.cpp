// The save as the game loads it: the stored text under PLAYER_KEY, read by SaveService::Load
// (Base64, then the protobuf message). Whatever the text, loading must not crash, a save that
// loads must come back the same after a save, and one that does not must be kept aside whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/core/log.h"
#include "game/data/save_codec.h"
#include "game/data/save_service.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/storage.h"

using namespace vellomar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Log::SetEchoToStderr(false);
  const std::string text(reinterpret_cast<const char*>(data), size);
  MemoryStore& store = Storage::Install(std::make_unique<MemoryStore>());
  if (!store.SetString(SaveService::PLAYER_KEY, text)) std::abort();

  SaveService service;
  service.Load();

  PlayerGameData direct;
  const bool readable = !text.empty() && !DecodeSave(text, direct).has_value();
  if (readable) {
    // What loaded is what the text holds, and saving it writes a text that loads the same.
    if (SerializeSave(service.PlayerData) != SerializeSave(direct)) std::abort();
    if (!service.Save()) std::abort();
    PlayerGameData again;
    if (DecodeSave(store.GetString(SaveService::PLAYER_KEY, ""), again).has_value()) std::abort();
    if (SerializeSave(again) != SerializeSave(direct)) std::abort();
  } else if (!text.empty()) {
    // An unreadable save is never lost: kept aside as stored, even once a fresh save is written.
    if (!service.Save()) std::abort();
    if (store.GetString(SaveService::UNREADABLE_KEY, "") != text) std::abort();
  }
  return 0;
}
