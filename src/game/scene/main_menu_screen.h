#pragma once

namespace vellomar {

class Reward;
class Transform;
class UIMainMenu;
class UIStateAsset;

// What the scene gives the main menu beyond the fixed UI states.
struct MainMenuOptions {
  int worldCount = 1;                        // one world button per world, numbered from 1
  const UIStateAsset* luckyWheel = nullptr;  // the wheel's state; no wheel button without one
  const UIStateAsset* settings = nullptr;    // the settings' state; no settings button without one
  const Reward* gift = nullptr;              // the gift button's reward; no gift button without one
};

// The main menu "Menu", shown while UIStates::Menu is on: the game's name, the diamond and star
// counters, "SettingsButton", the big "PlayButton", one "World<n>" button per world with its
// progress bar and percentage ("Worlds/World1"), the gift button "GiftButton", and the bottom row
// "ShopButton", "SkinsButton", "DailyRewardsButton" (opens UIStates::DailyRewards) and
// "LuckyWheelButton". Built inactive under `parent` (the canvas's full-screen layer).
UIMainMenu& BuildMainMenuScreen(Transform& parent, const MainMenuOptions& options);

}  // namespace vellomar
