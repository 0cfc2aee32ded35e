// The save as the game loads it: the stored text under PLAYER_KEY, read by SaveService::Load
// (Base64, then the protobuf message). Whatever the text, loading must not crash, a save that
// loads must come back the same after a save, and one that does not must be kept aside whole.
// A loaded save is then used as the game uses one, whatever its values: progress read, a level
// result and a purchase recorded, diamonds added, and saved again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include "framework/core/log.h"
#include "game/data/save_codec.h"
#include "game/data/save_json.h"
#include "game/data/save_service.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/storage.h"

using namespace vellomar;

namespace {

void UseLikeTheGame(SaveService& service) {
  const PlayerGameData& save = service.PlayerData;
  std::size_t results = 0;
  for (const auto& [world, data] : save.worldprogression()) {
    const float progression = service.GetWorldProgression(world);
    if (!(progression >= 0.f && progression <= 1.f)) std::abort();
    results += data.levelresult().size();
  }
  const int stars = service.GetTotalStars();
  if (stars < 0 || static_cast<std::size_t>(stars) > 3 * results) std::abort();
  if (!save.worldprogression().empty()) {
    const auto& [world, data] = *save.worldprogression().begin();
    const int level = data.levelresult().empty() ? 0 : data.levelresult().begin()->first;
    const MatchResult before = service.GetLevelResult(world, level);
    service.SetLevelResult(world, level, MatchResult::WonBronze);
    // The better result stays.
    if (service.GetLevelResult(world, level) < std::max(before, MatchResult::WonBronze)) std::abort();
  }
  if (save.has_storedata() && !save.storedata().purchasedata().empty()) {
    const auto& [item, purchase] = *save.storedata().purchasedata().begin();
    const int day = purchase.lastpurchaseday();
    service.AddItemPurchasedToday(item, day);
    if (service.GetNumberOfTimesItemWasPurchasedToday(item, day) < 1) std::abort();
  }
  const int diamonds = save.diamonds();
  service.UpdateDiamondCount(std::numeric_limits<int>::max());
  if (save.diamonds() < diamonds) std::abort();
  if (save.diamonds() >= 0 && (!service.SpendDiamonds(save.diamonds()) || save.diamonds() != 0)) std::abort();

  if (!service.Save()) std::abort();
  PlayerGameData again;
  if (DecodeSave(Storage::Store().GetString(SaveService::PLAYER_KEY, ""), again).has_value()) std::abort();
  if (SerializeSave(again) != SerializeSave(save)) std::abort();
}

}  // namespace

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
    // What vellomar-save shows of it writes back the same bytes.
    PlayerGameData shown;
    if (SaveFromJson(SaveToJson(direct), shown).has_value()) std::abort();
    if (SerializeSave(shown) != SerializeSave(direct)) std::abort();
    UseLikeTheGame(service);
  } else if (!text.empty()) {
    // An unreadable save is never lost: kept aside as stored, even once a fresh save is written.
    if (!service.Save()) std::abort();
    if (store.GetString(SaveService::UNREADABLE_KEY, "") != text) std::abort();
  }
  return 0;
}
