#pragma once

#include <vector>

#include "ui_states/state_preview.h"
#include "ui_states/ui_state_asset.h"

namespace vellomar {

class Transform;
class UIEnd;
class UIGameplay;
class UIInGameStoreButton;
class UIInGameTutorial;
class UILevels;
class UILuckyWheel;
class UIMainMenu;
class UIPause;
class UIPreRateUsPopup;
class UIRateUsPopup;
class UIRevive;
class UIRewardPopup;
class UIRewards;
class UIShop;
class UISettings;
class UIShopPopup;
class UISplash;
class UIUsePowerUpReward;

// The states of the scene's own screens beside the game's table.
struct GameScreenStates {
  // The first screen; a full screen of the shared layer, which the menu or a level replaces.
  static inline const UIStateAsset kSplash{"Splash"};
  // The popups the menu opens.
  static inline const UIStateAsset kLuckyWheel{"LuckyWheel"};
  static inline const UIStateAsset kSettings{"Settings"};
  // The plain rating popup of the settings screen (the prompt has UIStates::RatePopup).
  static inline const UIStateAsset kRateUs{"RateUs"};
};

// Every screen of the game as placed on the canvas.
struct GameScreens {
  UISplash* splash = nullptr;
  UIMainMenu* menu = nullptr;
  UILevels* levels = nullptr;
  UIGameplay* gameplay = nullptr;
  UIUsePowerUpReward* powerUpOffer = nullptr;
  UIInGameStoreButton* inGameStore = nullptr;
  UIInGameTutorial* tutorial = nullptr;
  UIPause* pause = nullptr;
  UIEnd* end = nullptr;
  UIRevive* revive = nullptr;
  UIShop* shop = nullptr;
  UIRewards* dailyRewards = nullptr;
  UILuckyWheel* luckyWheel = nullptr;
  UISettings* settings = nullptr;
  UIPreRateUsPopup* ratePrompt = nullptr;
  UIRateUsPopup* rateUs = nullptr;
  UIShopPopup* shopPopup = nullptr;
  UIRewardPopup* rewardPopup = nullptr;
};

// Lays every screen out under `parent` (the canvas's safe area), in drawing order: the splash,
// the main menu, level selection, the gameplay screen with its rewarded power-up offer, the tutorial, the
// pause screen, the end and revive screens, the shop with its diamond counter, then the popups (daily
// rewards, the lucky wheel, settings, the rating prompt and popup, the purchase and reward popups) over
// everything. The full screens share the canvas's full-screen layer; the popups stand alone. Call it under a
// canvas composed inactive, after the scene's ball system (the pause screen asks for the match service when
// it wakes).
GameScreens BuildGameScreens(Transform& parent);

// The canvas's layers: the game's, with the splash among the full screens.
std::vector<StatePreview> GameScreenLayers();

}  // namespace vellomar
