#include "game/economy/reward_service.h"

#include <algorithm>
#include <chrono>

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "framework/core/saturating.h"
#include "game/config/global_config.h"
#include "game/data/history_point.h"
#include "game/data/save_service.h"
#include "game/economy/game_store_service.h"
#include "game/economy/reward_grant.h"
#include "game/economy/ui_reward_popup_queue.h"
#include "platform/time/random.h"
#include "ui_states/ui_state_service.h"
#include "ui_states/ui_states.h"

namespace vellomar {

namespace {

int64_t UnixSeconds(UtcTime time) {
  return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

// Where a count of days logged stands in a cycle of `count` entries; a save may hold a negative
// count, which must still give an entry of the cycle.
int CyclePosition(int daysLogged, int count) {
  const int position = daysLogged % count;
  return position < 0 ? position + count : position;
}

// The calendar date of a moment on the device's clock (its time zone as it is now).
DateTime LocalDate(UtcTime time) {
  const LocalTime local{(time + Clock::UtcOffset()).time_since_epoch()};
  DateTime date = ToDateTime(local);
  date.hour = date.minute = date.second = 0;
  return date;
}

}  // namespace

UtcTime RewardService::HistoryPoint() { return GameStoreService::HistoryPoint(); }

double RewardService::TotalSecondsFrom20220101(UtcTime dateTime) {
  return std::chrono::duration<double>(dateTime - HistoryPoint()).count();
}

void RewardService::Preprocess() {
  _uiStateService = ServiceProvider::GetService<UIStateService>();
  _saveService = ServiceProvider::GetService<SaveService>();
  _storeService = ServiceProvider::GetService<GameStoreService>();
  if (const GlobalConfig* config = GlobalConfig::Load()) {
    _dailyRewardDatabase = config->DailyRewards.DailyRewardsBank;
    _luckyWheelDatabase = config->LuckyWheel.WheelRewards;
  }
}

UtcTime RewardService::LastDailyRewardTimestamp() const {
  const int64_t stored = _saveService ? _saveService->PlayerData.lastrewardtime() : 0;
  return HistoryPoint() + std::chrono::seconds{stored};
}

UtcTime RewardService::LuckyWheelLastTime() const {
  const int64_t stored = _saveService ? _saveService->PlayerData.luckywheelresettime() : 0;
  return HistoryPoint() + std::chrono::seconds{stored};
}

bool RewardService::IsDailyRewardAvaliable() const {
  return std::chrono::duration<double>(Clock::UtcNow() - LastDailyRewardTimestamp()).count() >=
         kSecondsPerDay;
}

// Only skins are ever owned; the store knows which are.
bool RewardService::IsOwned(const Reward& reward) const {
  return _storeService != nullptr && _storeService->IsItemPurchased(reward);
}

int RewardService::PassedOver() const {
  const int count = static_cast<int>(_dailyRewardDatabase.Rewards.size());
  if (count == 0 || _saveService == nullptr) return 0;
  const int start = CyclePosition(_saveService->PlayerData.dayslogged(), count);
  for (int skipped = 0; skipped < count; ++skipped) {
    if (!IsOwned(*_dailyRewardDatabase.Rewards[static_cast<std::size_t>((start + skipped) % count)]))
      return skipped;
  }
  return 0;  // every entry is owned: nothing can be given, the cycle stays where it is
}

int RewardService::GetRewardIndex() const {
  const int count = static_cast<int>(_dailyRewardDatabase.Rewards.size());
  if (count == 0 || _saveService == nullptr) return 0;
  return (CyclePosition(_saveService->PlayerData.dayslogged(), count) + PassedOver()) % count;
}

bool RewardService::IsDailyRewardClaimable(int index) const {
  if (index < 0 || index >= static_cast<int>(_dailyRewardDatabase.Rewards.size())) return false;
  return index == GetRewardIndex() && IsDailyRewardAvaliable() &&
         !IsOwned(*_dailyRewardDatabase.Rewards[static_cast<std::size_t>(index)]);
}

void RewardService::ClaimDailyReward(const Reward& reward) {
  if (_saveService == nullptr || !IsDailyRewardAvaliable()) return;
  PlayerGameData& data = _saveService->PlayerData;
  const int passedOver = PassedOver();
  data.set_lastrewardtime(static_cast<int64_t>(TotalSecondsFrom20220101(Clock::UtcNow())));
  // Past the entry claimed, and past the owned skins passed over on the way to it.
  data.set_dayslogged(SaturatingAdd(SaturatingAdd(data.dayslogged(), 1), passedOver));
  int amount = 0;
  _saveService->AddReward(reward, amount);
  _saveService->Save();
  if (reward.Type == RewardType::Ball && _storeService != nullptr) _storeService->EquipItemSkin(reward);
  UIRewardPopupQueue::SetNext(RewardPopupConfig{&reward, amount, false});
  if (_uiStateService != nullptr) _uiStateService->SetState(UIStates::RewardPopUp, true);
  OnDailyRewardClaimed.Invoke();
}

void RewardService::SignalDailyReward() {
  if (_saveService == nullptr) return;
  PlayerGameData& data = _saveService->PlayerData;
  const UtcTime now = Clock::UtcNow();
  if (data.lastdailybonusdisplaytimestamp() == 0) {
    data.set_lastdailybonusdisplaytimestamp(UnixSeconds(now));
    _saveService->Save();
    return;
  }
  // Both dates on the device's calendar: the screen opens once per local day in every time zone.
  const UtcTime shown{std::chrono::seconds{data.lastdailybonusdisplaytimestamp()}};
  if (LocalDate(shown) == LocalDate(now)) return;
  for (int i = 0; i < static_cast<int>(_dailyRewardDatabase.Rewards.size()); ++i) {
    if (!IsDailyRewardClaimable(i)) continue;
    if (_uiStateService != nullptr) _uiStateService->SetState(UIStates::DailyRewards, true);
    data.set_lastdailybonusdisplaytimestamp(UnixSeconds(now));
    _saveService->Save();
    return;
  }
}

int RewardService::GetLuckyWheelSpinsRemaining() {
  if (_saveService == nullptr) return 0;
  PlayerGameData& data = _saveService->PlayerData;
  const double since = std::chrono::duration<double>(Clock::UtcNow() - LuckyWheelLastTime()).count();
  if (since >= kSecondsPerDay && data.luckywheelspins() == 0) data.set_luckywheelspins(1);
  return data.luckywheelspins();
}

const Reward* RewardService::GetNextRandomLuckyWheelItem() {
  const int count = static_cast<int>(_luckyWheelDatabase.Rewards.size());
  VM_WARN_FAIL_COND_V_MSG(count == 0 || _saveService == nullptr, nullptr,
                          "RewardService: the lucky wheel has no slots.");
  const int slot = Random::Range(0, count);
  SetLuckyWheelAnimation.Invoke(slot);
  PlayerGameData& data = _saveService->PlayerData;
  data.set_luckywheelresettime(static_cast<int64_t>(TotalSecondsFrom20220101(Clock::UtcNow())));
  // Never below none: a spin without one available (a double tap) must not stop the renewal.
  data.set_luckywheelspins(std::max(0, SaturatingAdd(data.luckywheelspins(), -1)));
  return _luckyWheelDatabase.Rewards[static_cast<std::size_t>(slot)];
}

}  // namespace vellomar
