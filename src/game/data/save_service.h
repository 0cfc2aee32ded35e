#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/service_provider.h"
#include "framework/core/signal.h"
#include "game/data/match_result.h"
#include "game/data/player_game_data.h"
#include "game/data/reward_type.h"
#include "game/data/save_encoder.h"
#include "game/data/tutorial_ids.h"
#include "platform/storage/key_value_store.h"

namespace vellomar {

class Reward;

// Owns the player's save: loaded once when the service is prepared, kept in memory, written
// back whole by Save. Operations change PlayerData in memory; only SetLevelResult saves by
// itself, every other caller saves when its change is complete. The save is kept in the
// installed key/value store (Storage::Store()).
class SaveService final : public IService {
 public:
  static constexpr int NumberOfLevelsPerWorld = 25;
  static constexpr std::string_view PLAYER_KEY = "PLAYER_KEY";
  // Where a save that could not be read is kept before a fresh one replaces it.
  static constexpr std::string_view UNREADABLE_KEY = "PLAYER_KEY.unreadable";

  // The live save. Replaced only by Load, in place, so references to it stay valid.
  PlayerGameData PlayerData;
  // The new balance, after every change made by UpdateDiamondCount or SpendDiamonds.
  Signal<int> OnDiamondAmountUpdated;
  // A tutorial id was recorded for the first time.
  Signal<> OnTutorialUpdated;
  // The stored save, unreadable at load, was read at last and replaced the fresh one in
  // PlayerData before anything was saved; whoever changed the fresh save applies it again.
  Signal<> OnPlayerDataReloaded;

  void Preprocess() override { Load(); }
  void Postprocess() override {}

  // A missing, NULL or empty entry gives a fresh save. An unreadable one (of any kind) is
  // logged, copied under UNREADABLE_KEY (so no later Save destroys it) and replaced by a fresh
  // save. When the store could not answer, the first Save that can read the entry loads it
  // (raising OnPlayerDataReloaded) if it decodes, and copies it aside otherwise.
  void Load();
  // Writes the whole save; false (with an error line) when the store refused it, or when an
  // entry that was not loaded could not be copied aside first.
  bool Save();

  MatchResult GetLevelResult(int world, int level) const;
  // Keeps the better of the stored and the new result, then saves.
  void SetLevelResult(int world, int levelIndex, MatchResult result);
  // 0 to 1: bronze counts 0.25, silver 0.5 and gold 1 for each of the world's levels.
  float GetWorldProgression(int world) const;
  int GetTotalStars() const;

  // Adds `value` (also 0 or negative), held at the int limits, and announces the new balance.
  void UpdateDiamondCount(int value);
  // False, and nothing changes, when the balance is below `cost`.
  bool SpendDiamonds(int cost);

  void AddReward(RewardType type, int32_t id, int amount);
  // Grants a whole reward definition: draws the amount (anew for a random reward), passes it
  // out in `amount` and grants it by the reward's type and ID; the caller saves. Defined with
  // the rewards themselves (game/economy/reward_grant.cpp), which build on this service.
  void AddReward(const Reward& reward, int& amount);
  // Appends `id` to the owned items unless it is there already.
  void SetIdUnlocked(int32_t id);

  int GetNumberOfTimesItemWasPurchasedToday(int32_t itemId, int currentDay);
  void AddItemPurchasedToday(int32_t itemId, int day);

  bool GetTutorialViewed(int32_t id) const;
  void SetTutorialViewed(int32_t id);

 private:
  // The shop's counters, created empty the first time they are needed.
  StoreData& GetStoreData();
  // Copies a stored value, of its own kind, under UNREADABLE_KEY (or a numbered key beside it
  // when an earlier, different copy is there); false when the store refused.
  bool KeepCopy(const StoredValue& value);
  // Why `stored` is not a save, or nullopt with the save read into `into`.
  static std::optional<std::string> Decode(const StoredValue& stored, PlayerGameData& into);
  // Before the first save replaces an entry that was not loaded (unreadable, or the store
  // failed to answer), that entry is copied aside; false while that is impossible.
  bool KeepEntryNotLoaded();

  std::optional<StoredValue> _uncopied;  // an unreadable entry the store refused to copy
  bool _entryUnread = false;             // the store could not be read at load
  SaveEncoder _encoder;                  // kept, so a save in play allocates nothing
};

}  // namespace vellomar
