#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "canvas_screens_fixture.h"
#include "game/config/level_asset.h"
#include "game/config/world_config.h"
#include "game/data/match_result.h"
#include "game/economy/economy_fixture.h"
#include "game/match/level_service.h"
#include "game/match/match_service.h"
#include "game/scene/daily_rewards_screen.h"
#include "game/scene/level_select_screen.h"
#include "game/scene/main_menu_screen.h"
#include "game/scene/splash_screen.h"
#include "game/screens/ui_levels.h"
#include "game/screens/ui_main_menu.h"
#include "game/screens/ui_splash.h"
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
#include "ui_states/ui_canvas.h"
#include "ui_states/ui_panel.h"

namespace vellomar {

// The screens from start-up to a match as the game lays them out, on a 1080 x 1920 canvas with
// the real event system, UI states, match, save, reward and rating services (memory store, fake
// clock, scripted advertisements) and the string tables of the game. Two worlds of 25 levels of
// one block each, one daily reward of 10 diamonds, a gift of 20 diamonds. The canvas starts on
// the splash, which shares the full screens' layer.
class MenuScreensTest : public CanvasScreensTest {
 protected:
  inline static const UIStateAsset kSplashState{"Splash"};
  inline static const UIStateAsset kLuckyWheelState{"LuckyWheel"};
  inline static const UIStateAsset kSettingsState{"Settings"};
  static constexpr float kSplashSeconds = 2.f;
  static constexpr int kWorlds = 2;

  MenuScreensTest() {
    Screen::Reset();
    Screen::SetSize(1080, 1920);
    Localization::Install(std::make_unique<StringTableLocalization>(VELLOMAR_SOURCE_ASSETS "/strings", "en"));
    for (int w = 0; w < kWorlds; ++w) {
      auto world = std::make_unique<WorldConfig>();
      for (int i = 0; i < SaveService::NumberOfLevelsPerWorld; ++i) {
        auto level = std::make_unique<LevelAsset>();
        level->SetBlock(ElementType::Default, 0, 0);
        world->Levels.push_back(&_economy.config->Own(std::move(level)));
      }
      _economy.config->WorldConfigs.push_back(&_economy.config->Own(std::move(world)));
    }
    Reward& day = _economy.Add("Day1", RewardType::Diamond, 10);
    day.Skin = "icon_diamonds_small";
    TestEconomy::On(_economy.config->DailyRewards.DailyRewardsBank, day);
    _gift = &_economy.Add("Gift", RewardType::Diamond, 20);
    _gift->Skin = "icon_diamonds_medium";
    Install(_economy);
    BuildCanvas();
  }
  ~MenuScreensTest() override {
    _world.scene.DestroyAll();
    Localization::Install(nullptr);
    Screen::Reset();
  }

  MatchService& Match() { return *ServiceProvider::GetService<MatchService>(); }
  LevelService& Levels() { return *ServiceProvider::GetService<LevelService>(); }
  UIStateService& States() { return *ServiceProvider::GetService<UIStateService>(); }

  void Frames(int count) { _world.loop.RunFrames(count); }
  // Long enough for every panel to follow its states.
  void Settle() { Frames(UIPanel::FrameUpdate + 1); }
  void Open(const UIStateAsset& state) {
    States().SetState(state, true);
    Settle();
  }
  // Past the splash, on the menu.
  void ToMenu() {
    Frames(static_cast<int>(kSplashSeconds * 60.f) + 2);
    Settle();
  }

  TestEconomy _economy;
  Reward* _gift = nullptr;
  UISplash* _splash = nullptr;
  UIMainMenu* _menu = nullptr;
  UILevels* _levels = nullptr;

 private:
  void BuildCanvas() {
    GameObject& root = MakeCanvas();
    _splash = &BuildSplashScreen(root.transform(), kSplashState, kSplashSeconds);
    MainMenuOptions options;
    options.worldCount = kWorlds;
    options.luckyWheel = &kLuckyWheelState;
    options.settings = &kSettingsState;
    options.gift = _gift;
    _menu = &BuildMainMenuScreen(root.transform(), options);
    _levels = &BuildLevelSelectScreen(root.transform());
    BuildDailyRewardsScreen(root.transform());
    auto& states = root.AddComponent<UICanvas>();
    states.CanvasRoot = &root.transform();
    states.LayeredStates = UIStates::DefaultLayers();
    states.LayeredStates.front().States.push_back(kSplashState);
    states.ActiveStates = {kSplashState};
    root.SetActive(true);
    Settle();
  }
};

}  // namespace vellomar
