/*
 * Runs the shop on top of SaveService: the pages come from the global config, while ownership,
 * equipped skins, balance and daily counts live in the save. Purchase checks the daily limit and
 * ownership, then takes diamonds or asks for an advertisement. Both ways end in CompletePurchase,
 * which grants the item, saves, and then either undoes the change or announces it. A save can also
 * bring in the stored progress midway: OnSaveReloaded notes this in _saveReloaded, which
 * CompletePurchase reads.
 */
#include "game/economy/game_store_service.h"

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "game/config/global_config.h"
#include "game/data/history_point.h"
#include "game/data/save_service.h"
#include "game/economy/reward_grant.h"
#include "game/economy/ui_shop_popup_queue.h"
#include "game/services/ad_service.h"
#include "ui_states/ui_state_service.h"
#include "ui_states/ui_states.h"

namespace vellomar {

namespace {

const Reward* FindById(const RewardsDatabase& page, int32_t id) {
  for (const Reward* reward : page.Rewards) {
    if (reward->ID() == id) return reward;
  }
  return nullptr;
}

const Reward* EquippedOrFirst(const RewardsDatabase& page, int32_t equipped) {
  if (const Reward* found = FindById(page, equipped)) return found;
  return page.Rewards.empty() ? nullptr : page.Rewards.front();
}

bool Contains(const google::protobuf::RepeatedField<int32_t>& ids, int32_t id) {
  for (const int32_t owned : ids) {
    if (owned == id) return true;
  }
  return false;
}

}  // namespace

UtcTime GameStoreService::HistoryPoint() { return UtcTime{std::chrono::seconds{kHistoryPointUnixSeconds}}; }

void GameStoreService::Preprocess() {
  _saveService = ServiceProvider::GetService<SaveService>();
  _adService = ServiceProvider::GetService<AdService>();
  _uiStateService = ServiceProvider::GetService<UIStateService>();
  // Registered before the Ensure calls below, because they save, and such a save may already load
  // the stored progress.
  if (_saveService != nullptr)
    _saveService->OnPlayerDataReloaded.Register<&GameStoreService::OnSaveReloaded>(*this);
  if (const GlobalConfig* config = GlobalConfig::Load()) {
    BallSkinsPageDB = config->ShopConfig.SkinsPage;
    DiamondPageDB = config->ShopConfig.DiamondPage;
    PowerupsPageDB = config->ShopConfig.PowerUpPage;
    RacketPageDB = config->ShopConfig.RacketPage;
  }
  // Ownership comes first, so that the first skin is already unlocked when the next two calls fall
  // back to equipping it.
  EnsureFirstSkinIsUnlocked();
  EnsureAnyBallSkinIsEquipped();
  EnsureAnyRacketSkinIsEquipped();
}

void GameStoreService::Postprocess() {
  if (_saveService != nullptr)
    _saveService->OnPlayerDataReloaded.Unregister<&GameStoreService::OnSaveReloaded>(*this);
}

// Runs inside the SaveService call that loaded the stored progress. That progress replaced the
// skins set up on the fresh save, so they are checked again, and the saves made here are nested in
// the outer one.
void GameStoreService::OnSaveReloaded() {
  _saveReloaded = true;
  EnsureFirstSkinIsUnlocked();
  EnsureAnyBallSkinIsEquipped();
  EnsureAnyRacketSkinIsEquipped();
}

void GameStoreService::EnsureFirstSkinIsUnlocked() {
  if (_saveService == nullptr) return;
  if (!BallSkinsPageDB.Rewards.empty()) _saveService->SetIdUnlocked(BallSkinsPageDB.Rewards.front()->ID());
  if (!RacketPageDB.Rewards.empty()) _saveService->SetIdUnlocked(RacketPageDB.Rewards.front()->ID());
  _saveService->Save();
}

void GameStoreService::EnsureAnyBallSkinIsEquipped() {
  if (_saveService == nullptr || BallSkinsPageDB.Rewards.empty()) return;
  // An equipped ID that is not on the page, such as one dropped from the config, counts as nothing
  // equipped.
  if (FindById(BallSkinsPageDB, _saveService->PlayerData.equippedballskin()) == nullptr) {
    EquipItemSkin(*BallSkinsPageDB.Rewards.front());
  }
}

void GameStoreService::EnsureAnyRacketSkinIsEquipped() {
  if (_saveService == nullptr || RacketPageDB.Rewards.empty()) return;
  if (FindById(RacketPageDB, _saveService->PlayerData.equippedpaddleskin()) == nullptr) {
    EquipItemSkin(*RacketPageDB.Rewards.front());
  }
}

const Reward* GameStoreService::GetCurrentBallEquipped() const {
  return EquippedOrFirst(BallSkinsPageDB, _saveService ? _saveService->PlayerData.equippedballskin() : 0);
}

const Reward* GameStoreService::GetCurrentRacketEquipped() const {
  return EquippedOrFirst(RacketPageDB, _saveService ? _saveService->PlayerData.equippedpaddleskin() : 0);
}

// Ownership is not looked at here, so a caller offering a choice has to check it first.
void GameStoreService::EquipItemSkin(const Reward& item) {
  if (_saveService == nullptr) return;
  if (item.Type == RewardType::Ball) {
    _saveService->PlayerData.set_equippedballskin(item.ID());
  } else if (item.Type == RewardType::Paddle) {
    _saveService->PlayerData.set_equippedpaddleskin(item.ID());
  } else {
    return;
  }
  _saveService->Save();
  OnItemEquipped.Invoke();
}

// Other reward types are never recorded as owned, which is why diamonds and power-ups can be
// bought again and again.
bool GameStoreService::IsItemPurchased(const Reward& item) const {
  if (_saveService == nullptr) return false;
  if (item.Type != RewardType::Ball && item.Type != RewardType::Paddle) return false;
  return Contains(_saveService->PlayerData.unlockedids(), item.ID());
}

bool GameStoreService::IsEquipped(const Reward& item) const {
  if (_saveService == nullptr) return false;
  if (item.Type == RewardType::Ball) return item.ID() == _saveService->PlayerData.equippedballskin();
  if (item.Type == RewardType::Paddle) return item.ID() == _saveService->PlayerData.equippedpaddleskin();
  return false;
}

int GameStoreService::GetCurrentDay() const { return DaysSinceHistoryPoint(Clock::UtcNow()); }

int GameStoreService::GetRemainingDailyLimitOfItem(const Reward& reward) const {
  if (_saveService == nullptr) return 0;
  const int bought = _saveService->GetNumberOfTimesItemWasPurchasedToday(reward.ID(), GetCurrentDay());
  // With a limit of 3 and 5 already bought, as after the limit was lowered, this gives 0 and not
  // -2. Purchase compares with exactly 0, so a negative value would let the item through.
  return std::max(0, reward.DailyLimit - bought);
}

bool GameStoreService::Purchase(const Reward& reward) {
  if (reward.IsLimited() && GetRemainingDailyLimitOfItem(reward) == 0) return false;
  // Paying again for a skin already owned would only take the player's diamonds.
  VM_WARN_FAIL_COND_V_MSG(IsItemPurchased(reward), false, "Item " + reward.Name + " is already owned.");
  if (reward.IsAdPurchase) {
    if (_adService == nullptr) return false;
    // The callback may run after this service is gone, in which case Lock gives null and nothing
    // is granted. The item is held by address, so the Reward must outlive the advertisement.
    const AliveToken<GameStoreService>::Watch alive = _alive.Watched();
    const Reward* item = &reward;
    _adService->ShowAd(AdService::Rewarded(), Handler<bool>::Lambda([alive, item](bool success) {
                         GameStoreService* store = alive.Lock();
                         if (success && store != nullptr) store->DispatchSuccessPurchase(*item);
                       }));
    return true;
  }
  if (reward.Cost > 0 && _saveService != nullptr) {
    // Copied before the price is taken, so that undoing a failed purchase gives the diamonds back
    // too.
    const PlayerGameData before = _saveService->PlayerData;
    // When the balance is too low nothing has changed yet, and control falls through to the error
    // below, as it does for an item without a positive cost.
    if (_saveService->SpendDiamonds(reward.Cost)) return CompletePurchase(reward, before);
  }
  Log::Error("Item " + reward.Name + " could not be bought. Are you missing something?");
  return false;
}

bool GameStoreService::DispatchSuccessPurchase(const Reward& reward) {
  if (_saveService == nullptr) return false;
  // No diamonds are spent on this path, so the copy serves to undo only the grant and the daily
  // count.
  const PlayerGameData before = _saveService->PlayerData;
  return CompletePurchase(reward, before);
}

bool GameStoreService::CompletePurchase(const Reward& reward, const PlayerGameData& before) {
  // Counted before the save, so the daily count and the item are written together or undone
  // together.
  if (reward.IsLimited()) _saveService->AddItemPurchasedToday(reward.ID(), GetCurrentDay());
  int amount = 0;
  _saveService->AddReward(reward, amount);
  // An earlier reload may have left this set. Cleared right before the save, it can only be true
  // afterwards if this very save loaded the stored progress.
  _saveReloaded = false;
  // The reload is checked before the result: putting `before` back after a reload would overwrite
  // the loaded progress with the fresh save.
  const bool saved = _saveService->Save();
  // A save loaded by this Save replaced the fresh one the purchase was made on, price and
  // item together: nothing is left to undo, and nothing was bought.
  VM_FAIL_COND_V_MSG(_saveReloaded, false,
                     "Item " + reward.Name + " was not bought: the stored save was loaded in its place.");
  if (!saved) {
    // A purchase is on disk or did not happen: item and price are undone together, so the
    // player keeps the diamonds, is told, and may buy again.
    _saveService->PlayerData.CopyFrom(before);
    // SpendDiamonds already announced the reduced balance, so listeners need the restored one.
    _saveService->OnDiamondAmountUpdated.Invoke(_saveService->PlayerData.diamonds());
    Log::Error("Item " + reward.Name + " was not bought: the purchase could not be saved.");
    return false;
  }
  // Queued before the state is set, so that the popup's content is there when it opens.
  UIShopPopupQueue::SetNext(ShopPopupConfig{&reward, amount});
  if (_uiStateService != nullptr) _uiStateService->SetState(UIStates::ShopPopup, true);
  OnPurchaseCompleted.Invoke();
  return true;
}

}  // namespace vellomar
