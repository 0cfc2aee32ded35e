#pragma once

#include <memory>

#include "framework/core/alive_token.h"
#include "framework/core/service_provider.h"
#include "framework/core/signal.h"
#include "game/config/rewards_database.h"
#include "game/data/player_game_data.h"
#include "platform/time/clock.h"

namespace vellomar {

class AdService;
class SaveService;
class UIStateService;

// The in-game shop: its four pages, purchases with diamonds or a rewarded advertisement,
// daily limits by UTC day, and the equipped ball and paddle skins. When prepared it makes sure
// the first skin of each kind is owned and some skin of each kind is equipped.
class GameStoreService final : public IService {
 public:
  RewardsDatabase BallSkinsPageDB;
  RewardsDatabase DiamondPageDB;
  RewardsDatabase PowerupsPageDB;
  RewardsDatabase RacketPageDB;
  Signal<> OnPurchaseCompleted;
  Signal<> OnItemEquipped;

  static UtcTime HistoryPoint();

  void Preprocess() override;
  void Postprocess() override;

  void EnsureFirstSkinIsUnlocked();
  void EnsureAnyBallSkinIsEquipped();
  void EnsureAnyRacketSkinIsEquipped();

  // The equipped skin, or the page's first when none matches; none only for an empty page.
  const Reward* GetCurrentBallEquipped() const;
  const Reward* GetCurrentRacketEquipped() const;
  // Ball and paddle items only: sets the equipped skin, saves, raises OnItemEquipped.
  void EquipItemSkin(const Reward& item);
  bool IsItemPurchased(const Reward& item) const;
  bool IsEquipped(const Reward& item) const;

  // Whole days since the history point, UTC: the day changes at 00:00 UTC everywhere.
  int GetCurrentDay() const;
  int GetRemainingDailyLimitOfItem(const Reward& reward) const;
  // Buys one item; the outcome shows through OnPurchaseCompleted, the popup and the balance.
  // A skin already owned is refused: buying it again would take the price for nothing.
  // False when refused or when its save failed; true once paid for, granted and saved, or, for
  // an advertisement item, once the advertisement was asked for.
  bool Purchase(const Reward& reward);
  // Grants a paid-for item and saves. The item and its price are one change: when the save
  // fails, both are undone in memory and the purchase is reported failed (false).
  bool DispatchSuccessPurchase(const Reward& reward);

 private:
  // `before` is the save as it was before the price was taken.
  bool CompletePurchase(const Reward& reward, const PlayerGameData& before);
  // The stored save replaced the fresh one: the starting skins are made sure of again.
  void OnSaveReloaded();

  SaveService* _saveService = nullptr;
  bool _saveReloaded = false;
  AdService* _adService = nullptr;
  UIStateService* _uiStateService = nullptr;
  // Held weakly by advertisement callbacks, which may outlive the service.
  AliveToken<GameStoreService> _alive{*this};
};

}  // namespace vellomar
