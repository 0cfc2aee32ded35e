#pragma once

#include "framework/core/service_provider.h"
#include "framework/core/signal.h"
#include "game/config/rewards_database.h"
#include "platform/time/clock.h"

namespace vellomar {

class GameStoreService;
class SaveService;
class UIStateService;

// The two time-gated free rewards: the daily rewards, claimed one a day in a fixed cycle, and
// the lucky wheel's free spin, renewed a day after it was used.
//
// A daily reward that is a skin the player already owns cannot be claimed; rather than leave
// the cycle stuck there, the cycle passes over such entries to the next one that can be given.
class RewardService final : public IService {
 public:
  Signal<> OnDailyRewardClaimed;
  Signal<int> SetLuckyWheelAnimation;  // the winning slot of a spin

  static UtcTime HistoryPoint();
  static double TotalSecondsFrom20220101(UtcTime dateTime);

  void Preprocess() override;
  void Postprocess() override {}

  UtcTime LastDailyRewardTimestamp() const;
  UtcTime LuckyWheelLastTime() const;

  // A whole day (86400 s) has passed since the last claim.
  bool IsDailyRewardAvaliable() const;
  const RewardsDatabase& GetDailyRewardList() const { return _dailyRewardDatabase; }
  // The entry due: DaysLogged in the cycle, passing over skins already owned.
  int GetRewardIndex() const;
  bool IsDailyRewardClaimable(int index) const;
  void ClaimDailyReward(const Reward& reward);
  // Opens the daily rewards screen by itself at most once per local calendar day.
  void SignalDailyReward();

  const RewardsDatabase& GetLuckyWheelRewards() const { return _luckyWheelDatabase; }
  // Renews the free spin (to 1, never more) when a day has passed since the last spin.
  int GetLuckyWheelSpinsRemaining();
  // Draws a slot, starts its animation and uses the spin; the caller grants the reward.
  const Reward* GetNextRandomLuckyWheelItem();

 private:
  bool IsOwned(const Reward& reward) const;
  // How many entries from DaysLogged on are passed over before the one due.
  int PassedOver() const;

  RewardsDatabase _dailyRewardDatabase;
  RewardsDatabase _luckyWheelDatabase;
  UIStateService* _uiStateService = nullptr;
  SaveService* _saveService = nullptr;
  GameStoreService* _storeService = nullptr;
};

}  // namespace vellomar
