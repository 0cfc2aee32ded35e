#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/core/log.h"
#include "framework/core/service_provider.h"
#include "framework/scene/framework_world.h"
#include "game/config/global_config.h"
#include "game/data/save_codec.h"
#include "game/data/save_service.h"
#include "game/economy/ui_reward_popup_queue.h"
#include "game/economy/ui_shop_popup_queue.h"
#include "game/services/ad_service.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/storage.h"
#include "support/fake_clock.h"
#include "support/scripted_ads_sdk.h"
#include "ui_states/ui_state_service.h"
#include "ui_states/ui_states.h"

namespace vellomar {

// Whether the state is on in the real UI state service.
inline bool StateActive(const UIStateAsset& state) {
  return ServiceProvider::GetService<UIStateService>()->IsStateActive(state);
}

// A configuration made in code, so each test knows its prices, limits and cycle.
struct TestEconomy {
  std::unique_ptr<GlobalConfig> config = std::make_unique<GlobalConfig>();

  Reward& Add(const std::string& name, RewardType type, int quantity = 1) {
    auto reward = std::make_unique<Reward>();
    reward->Name = name;
    reward->Type = type;
    reward->Quantity = quantity;
    reward->Skin = "s";
    return config->Own(std::move(reward));
  }
  static void On(RewardsDatabase& page, const Reward& reward) { page.Rewards.push_back(&reward); }
};

// Memory store, fake clock, scripted ad SDK and a real frame loop; services start afresh per
// test and the popup queues are emptied.
class EconomyTest : public ::testing::Test {
 protected:
  EconomyTest() : _store(Storage::Install(std::make_unique<MemoryStore>())) {
    auto sdk = std::make_unique<ScriptedAdsSdk>();
    _ads = sdk.get();
    Ads::Install(std::move(sdk));
    UIShopPopupQueue::Clear();
    UIRewardPopupQueue::Clear();
  }
  ~EconomyTest() override {
    ServiceProvider::Shutdown();
    GlobalConfig::Install(nullptr);
    Ads::Install(nullptr);
    Storage::Reset();
    UIShopPopupQueue::Clear();
    UIRewardPopupQueue::Clear();
  }

  void Install(TestEconomy& economy) { GlobalConfig::Install(std::move(economy.config)); }
  SaveService& Save() { return *ServiceProvider::GetService<SaveService>(); }
  PlayerGameData& Data() { return Save().PlayerData; }
  // What the store holds now, decoded.
  PlayerGameData Stored() {
    PlayerGameData stored;
    const StoreRead<std::string> text = _store.ReadString(SaveService::PLAYER_KEY);
    if (text.found() && !text.value.empty()) {
      EXPECT_FALSE(DecodeSave(text.value, stored).has_value());
    }
    return stored;
  }
  // The ad service with one advertisement loaded and ready.
  void AdReady() {
    ServiceProvider::GetService<AdService>();
    _ads->ReportInitialized();
    _ads->ReportLoaded(AdService::Rewarded());
  }

  FrameworkWorld _world;
  FakeClock _clock{MakeUtcTime(2026, 12, 23, 12, 0, 0)};
  MemoryStore& _store;
  ScriptedAdsSdk* _ads = nullptr;
  LogCapture _log;
};

inline bool Owns(const PlayerGameData& data, int32_t id) {
  for (const int32_t owned : data.unlockedids()) {
    if (owned == id) return true;
  }
  return false;
}

}  // namespace vellomar
