/*
 * Moves the player's progress between the key/value store and PlayerData and edits it in memory in
 * between. Load decodes one text entry, starts a fresh save when that fails, and notes in
 * _uncopied or _entryUnread that the store still holds something not loaded. Save settles those
 * notes through KeepEntryNotLoaded, which loads the stored entry after all or copies it aside, and
 * only then writes PlayerData over it. The other methods work on PlayerData alone and reach the
 * store only through Save.
 */
#include "game/data/save_service.h"

#include <algorithm>
#include <string>

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "framework/core/saturating.h"
#include "game/data/save_codec.h"
#include "game/data/save_copies.h"
#include "platform/storage/storage.h"

namespace vellomar {

namespace {

// NULL and an empty text both mean that nothing was saved yet.
bool IsEmpty(const StoredValue& value) {
  // A value of another kind gives a null pointer here and so does not count as empty: it goes on
  // to Decode, is refused there and is kept aside.
  const std::string* text = std::get_if<std::string>(&value);
  return std::holds_alternative<std::monostate>(value) || (text != nullptr && text->empty());
}

}  // namespace

void SaveService::Load() {
  _uncopied.reset();
  _entryUnread = false;
  const StoreRead<StoredValue> read = Storage::Store().ReadValue(PLAYER_KEY);
  if (read.failed()) {
    Log::Error("Error while loading save: " + read.error);
    // A failed read does not tell whether an entry exists, so the next Save must look again before
    // it writes over the key.
    _entryUnread = true;
    PlayerData = FreshSave();
    return;
  }
  if (!read.found() || IsEmpty(read.value)) {
    PlayerData = FreshSave();
    return;
  }
  if (const std::optional<std::string> failure = Decode(read.value, PlayerData)) {
    Log::Error("Error while loading save: " + *failure);
    // Held in memory only when the copy failed, so that Save can try the copy again before it
    // replaces the entry.
    if (!KeepCopy(read.value)) _uncopied = read.value;
    PlayerData = FreshSave();
  }
}

std::optional<std::string> SaveService::Decode(const StoredValue& stored, PlayerGameData& into) {
  const std::string* text = std::get_if<std::string>(&stored);
  if (text == nullptr) return std::string("the stored value is not a text");
  return DecodeSave(*text, into);
}

bool SaveService::KeepCopy(const StoredValue& value) {
  const KeptCopy kept = KeepCopyAside(Storage::Store(), UNREADABLE_KEY, value);
  VM_FAIL_COND_V_MSG(kept.key.empty(), false,
                     "The save in the store could not be kept aside: " + kept.error + ".");
  if (!kept.alreadyKept) {
    // Named with its database, so whoever wants it back knows where to look.
    const std::filesystem::path database = Storage::DatabaseFile();
    Log::Warning("The save that could not be read was kept under \"" + kept.key + "\"" +
                 (database.empty() ? std::string() : " in " + database.string()) + ".");
  }
  return true;
}

// Load sets at most one of the two notes, and with neither set this returns true at once. A note
// is cleared only when its entry has been dealt with, so after a failure the next Save tries
// again.
bool SaveService::KeepEntryNotLoaded() {
  if (_uncopied) {
    if (!KeepCopy(*_uncopied)) return false;
    _uncopied.reset();
  }
  if (_entryUnread) {
    const StoreRead<StoredValue> read = Storage::Store().ReadValue(PLAYER_KEY);
    if (read.failed()) return false;
    if (read.found() && !IsEmpty(read.value)) {
      // Nothing was saved since the fresh start, so the stored progress is still the player's
      // latest: load it in place rather than push it aside.
      PlayerGameData stored;
      // Decoded into a local, so an entry that does not decode leaves the fresh save and the
      // changes made to it untouched.
      if (!Decode(read.value, stored)) {
        // Cleared before the signals: a handler may call Save, as GameStoreService does, which
        // comes back here and must find nothing left to load.
        _entryUnread = false;
        PlayerData.Swap(&stored);
        Log::Info("The save could be read again and was loaded.");
        OnPlayerDataReloaded.Invoke();
        OnDiamondAmountUpdated.Invoke(PlayerData.diamonds());
        return true;
      }
      if (!KeepCopy(read.value)) return false;
    }
    _entryUnread = false;
  }
  return true;
}

bool SaveService::Save() {
  VM_FAIL_COND_V_MSG(
      !KeepEntryNotLoaded(), false,
      "Error while saving: the save in the store was not loaded and could not be kept aside, so it is not "
      "replaced.");
  // Encoded only after the step above, which may have swapped the stored progress into PlayerData.
  const StoreResult written = Storage::Store().SetString(PLAYER_KEY, _encoder.Encode(PlayerData));
  VM_FAIL_COND_V_MSG(!written, false, "Error while saving: " + written.error);
  return true;
}

// Looks up with find on both maps, so asking about an unplayed world or level adds no entry to the
// save.
MatchResult SaveService::GetLevelResult(int world, int level) const {
  const auto& worlds = PlayerData.worldprogression();
  const auto foundWorld = worlds.find(world);
  if (foundWorld == worlds.end()) return MatchResult::NotPlayed;
  const auto& levels = foundWorld->second.levelresult();
  const auto foundLevel = levels.find(level);
  if (foundLevel == levels.end()) return MatchResult::NotPlayed;
  return static_cast<MatchResult>(foundLevel->second);
}

void SaveService::SetLevelResult(int world, int levelIndex, MatchResult result) {
  // A save still unread from load is loaded first, so the result is kept on it, not lost with
  // the fresh save it would replace; while it cannot be, the Save below reports that.
  KeepEntryNotLoaded();
  // Taken after the call above, because a reload there swaps the contents of PlayerData. The
  // world's entry is created when it is absent.
  auto& levels = *(*PlayerData.mutable_worldprogression())[world].mutable_levelresult();
  const auto stored = levels.find(levelIndex);
  if (stored == levels.end()) {
    levels[levelIndex] = static_cast<Vellox::MatchResult>(result);
  } else {
    const auto old = static_cast<MatchResult>(stored->second);
    Log::Info(std::string(MatchResultName(old)) + " " + std::string(MatchResultName(result)));
    // Relies on MatchResult's values rising from worse to better: a new enumerator must be placed
    // by rank.
    if (result > old) stored->second = static_cast<Vellox::MatchResult>(result);
  }
  Save();
}

// Only levels 0 to 24 are looked at, and an unplayed one adds nothing. With 10 gold, 4 silver and
// 2 bronze the sum is 10 + 2 + 0.5 = 12.5, and 12.5 / 25 gives 0.5.
float SaveService::GetWorldProgression(int world) const {
  if (!PlayerData.worldprogression().contains(world)) return 0.f;
  float sum = 0.f;
  for (int level = 0; level < NumberOfLevelsPerWorld; ++level) {
    switch (GetLevelResult(world, level)) {
      case MatchResult::WonBronze:
        sum += 0.25f;
        break;
      case MatchResult::WonSilver:
        sum += 0.5f;
        break;
      case MatchResult::WonGold:
        sum += 1.f;
        break;
      default:
        break;
    }
  }
  return sum / NumberOfLevelsPerWorld;
}

int SaveService::GetTotalStars() const {
  int stars = 0;
  for (const auto& [world, data] : PlayerData.worldprogression()) {
    for (const auto& [level, result] : data.levelresult()) stars += Stars(static_cast<MatchResult>(result));
  }
  return stars;
}

void SaveService::UpdateDiamondCount(int value) {
  PlayerData.set_diamonds(SaturatingAdd(PlayerData.diamonds(), value));
  OnDiamondAmountUpdated.Invoke(PlayerData.diamonds());
}

bool SaveService::SpendDiamonds(int cost) {
  // A negative cost would pass the balance check below and add diamonds instead of taking them.
  VM_FAIL_COND_V(cost < 0, false);
  if (PlayerData.diamonds() < cost) return false;
  // Here the cost lies between 0 and the balance, so the subtraction can neither overflow nor go
  // below 0.
  PlayerData.set_diamonds(PlayerData.diamonds() - cost);
  OnDiamondAmountUpdated.Invoke(PlayerData.diamonds());
  return true;
}

void SaveService::AddReward(RewardType type, int32_t id, int amount) {
  switch (type) {
    case RewardType::Diamond:
      UpdateDiamondCount(amount);
      break;
    case RewardType::Ball:
    case RewardType::Paddle:
      // The amount plays no part for a skin, and granting one already owned changes nothing.
      SetIdUnlocked(id);
      break;
    case RewardType::PowerUpMultiple:
      PlayerData.set_powerupmultiplequantity(SaturatingAdd(PlayerData.powerupmultiplequantity(), amount));
      break;
    case RewardType::PowerUpInstante:
      PlayerData.set_powerupinstantquantity(SaturatingAdd(PlayerData.powerupinstantquantity(), amount));
      break;
  }
}

void SaveService::SetIdUnlocked(int32_t id) {
  const auto& owned = PlayerData.unlockedids();
  if (std::find(owned.begin(), owned.end(), id) == owned.end()) PlayerData.add_unlockedids(id);
}

StoreData& SaveService::GetStoreData() { return *PlayerData.mutable_storedata(); }

// Not const, since GetStoreData creates the store message when it is absent. A count from another
// day reads as 0 but is left in place until the next purchase.
int SaveService::GetNumberOfTimesItemWasPurchasedToday(int32_t itemId, int currentDay) {
  const auto& purchases = GetStoreData().purchasedata();
  const auto found = purchases.find(itemId);
  if (found == purchases.end() || found->second.lastpurchaseday() != currentDay) return 0;
  return found->second.numberoftimes();
}

// Each item has one record, for its latest day only. With day 10 and count 2 stored, another
// purchase on day 10 gives 3, while one on day 11 overwrites the record with day 11 and count 1.
void SaveService::AddItemPurchasedToday(int32_t itemId, int day) {
  StorePurchaseData& entry = (*GetStoreData().mutable_purchasedata())[itemId];
  if (entry.lastpurchaseday() == day && entry.numberoftimes() > 0) {
    entry.set_numberoftimes(SaturatingAdd(entry.numberoftimes(), 1));
  } else {
    entry.set_lastpurchaseday(day);
    entry.set_numberoftimes(1);
  }
}

bool SaveService::GetTutorialViewed(int32_t id) const {
  const auto& seen = PlayerData.tutorialids();
  return std::find(seen.begin(), seen.end(), id) != seen.end();
}

void SaveService::SetTutorialViewed(int32_t id) {
  if (GetTutorialViewed(id)) return;
  PlayerData.add_tutorialids(id);
  OnTutorialUpdated.Invoke();
}

}  // namespace vellomar
