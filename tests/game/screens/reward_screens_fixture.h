#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "canvas_screens_fixture.h"
#include "game/economy/economy_fixture.h"
#include "game/economy/reward_service.h"
#include "game/scene/daily_rewards_screen.h"
#include "game/scene/lucky_wheel_screen.h"
#include "game/scene/reward_popup_screen.h"
#include "game/screens/ui_lucky_wheel.h"
#include "game/screens/ui_reward_popup.h"
#include "game/screens/ui_rewards.h"
#include "platform/render/camera.h"
#include "platform/render/generated_sprites.h"
#include "platform/render/sprite_atlas.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/localization_string_tables.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/event_system.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "support/fake_random.h"
#include "ui_states/ui_canvas.h"
#include "ui_states/ui_panel.h"

namespace vellomar {

// The reward screens as the game lays them out, on a 1080 x 1920 canvas with the real event
// system, UI states, economy services (memory store, fake clock, scripted advertisements) and
// the string tables of the game. The configuration: seven days (10 diamonds, a split pack of 2,
// the shop's second ball, 40 diamonds, the shop's second paddle, 60 and 100 diamonds) and a
// wheel of eight slots (50 diamonds, the shop's second paddle (1), a throw pack of 3, then 30 to 70
// diamonds).
class RewardScreensTest : public CanvasScreensTest {
 protected:
  inline static const UIStateAsset kLuckyWheelState{"LuckyWheel"};

  RewardScreensTest() {
    Screen::Reset();
    Screen::SetSize(1080, 1920);
    Localization::Install(std::make_unique<StringTableLocalization>(VELLOMAR_SOURCE_ASSETS "/strings", "en"));
    Reward& firstBall = _economy.Add("Ball_First", RewardType::Ball);
    _shopBall = &_economy.Add("Ball_Shop", RewardType::Ball);
    Reward& firstPaddle = _economy.Add("Paddle_First", RewardType::Paddle);
    _shopPaddle = &_economy.Add("Paddle_Shop", RewardType::Paddle);
    ShopConfig& shop = _economy.config->ShopConfig;
    TestEconomy::On(shop.SkinsPage, firstBall);
    TestEconomy::On(shop.SkinsPage, *_shopBall);
    TestEconomy::On(shop.RacketPage, firstPaddle);
    TestEconomy::On(shop.RacketPage, *_shopPaddle);
    const int amounts[] = {10, 2, 1, 40, 1, 60, 100};
    for (int i = 0; i < 7; ++i) {
      Reward& day = _economy.Add("Day" + std::to_string(i + 1), RewardType::Diamond, amounts[i]);
      if (i == 1) day.Type = RewardType::PowerUpMultiple;
      if (i == 2) SkinOf(day, RewardType::Ball, *_shopBall);
      if (i == 4) SkinOf(day, RewardType::Paddle, *_shopPaddle);
      TestEconomy::On(_economy.config->DailyRewards.DailyRewardsBank, day);
      _days.push_back(&day);
    }
    for (int i = 0; i < 8; ++i) {
      Reward& slot = _economy.Add("Slot" + std::to_string(i), RewardType::Diamond, i < 3 ? 0 : 10 * i);
      if (i == 0) slot.Quantity = 50;
      if (i == 1) {
        SkinOf(slot, RewardType::Paddle, *_shopPaddle);
        slot.Quantity = 1;
      }
      if (i == 2) {
        slot.Type = RewardType::PowerUpInstante;
        slot.Quantity = 3;
      }
      TestEconomy::On(_economy.config->LuckyWheel.WheelRewards, slot);
      _slots.push_back(&slot);
    }
    for (Reward* reward : {&firstBall, _shopBall, &firstPaddle, _shopPaddle}) PictureOf(*reward);
    for (Reward* reward : _days) PictureOf(*reward);
    for (Reward* reward : _slots) PictureOf(*reward);
    Install(_economy);
    BuildCanvas();
  }
  ~RewardScreensTest() override {
    _world.scene.DestroyAll();
    Localization::Install(nullptr);
    Screen::Reset();
  }

  // The sprites of the game's own pictures, so the screens draw as they will in play.
  static void PictureOf(Reward& reward) {
    switch (reward.Type) {
      case RewardType::Diamond:
        reward.Skin = reward.Quantity >= 100  ? "icon_diamonds_large"
                      : reward.Quantity >= 50 ? "icon_diamonds_medium"
                                              : "icon_diamonds_small";
        break;
      case RewardType::Ball:
        reward.Skin = reward.Name == "Ball_First" ? "ball_classic" : "ball_ruby";
        break;
      case RewardType::Paddle:
        reward.Skin = reward.Name == "Paddle_First" ? "paddle_classic" : "paddle_neon";
        break;
      case RewardType::PowerUpMultiple:
        reward.Skin = "icon_split_pack";
        break;
      case RewardType::PowerUpInstante:
        reward.Skin = "icon_throw_pack";
        break;
    }
  }
  static void SkinOf(Reward& reward, RewardType type, const Reward& shopItem) {
    reward.Type = type;
    reward.IsCustomId = true;
    reward.IdReference = &shopItem;
  }

  RewardService& Rewards() { return *ServiceProvider::GetService<RewardService>(); }

  void Frames(int count) { _world.loop.RunFrames(count); }
  // Long enough for every panel to follow its states.
  void Settle() { Frames(UIPanel::FrameUpdate + 1); }
  void Open(const UIStateAsset& state) {
    ServiceProvider::GetService<UIStateService>()->SetState(state, true);
    Settle();
  }

  TestEconomy _economy;
  Reward* _shopBall = nullptr;
  Reward* _shopPaddle = nullptr;
  std::vector<Reward*> _days;
  std::vector<Reward*> _slots;
  FakeRandom _random;

  UIRewards* _dailyRewards = nullptr;
  UIRewardPopup* _popup = nullptr;
  UILuckyWheel* _wheel = nullptr;

 private:
  void BuildCanvas() {
    GameObject& root = MakeCanvas();
    _dailyRewards = &BuildDailyRewardsScreen(root.transform());
    _wheel = &BuildLuckyWheelScreen(root.transform(), kLuckyWheelState, static_cast<int>(_slots.size()));
    _popup = &BuildRewardPopup(root.transform());  // last: over the screens that open it
    auto& states = root.AddComponent<UICanvas>();
    states.CanvasRoot = &root.transform();
    root.SetActive(true);
    Settle();
  }
};

}  // namespace vellomar
