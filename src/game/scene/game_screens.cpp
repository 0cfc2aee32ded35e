/*
 * Composes every screen of the game under one parent and wires together those that depend on each
 * other. BuildGameScreens calls each screen's own builder, keeps the results in a GameScreens, and
 * fills in what a single builder can't know: the power-up offer in the gameplay screen, the shop's
 * way back to a match, the home buttons and the back key. Links that need two screens are made
 * only after both are built. A configuration that did not load, or a missing slot, leaves out the
 * piece concerned while the rest is still built.
 */
#include "game/scene/game_screens.h"

#include <string>
#include <string_view>

#include "framework/core/check.h"
#include "game/config/global_config.h"
#include "game/config/reward.h"
#include "game/scene/ad_gift_button_screen.h"
#include "game/scene/daily_rewards_screen.h"
#include "game/scene/end_screen.h"
#include "game/scene/gameplay_screen.h"
#include "game/scene/layout_kit.h"
#include "game/scene/level_select_screen.h"
#include "game/scene/lucky_wheel_screen.h"
#include "game/scene/main_menu_screen.h"
#include "game/scene/pause_screen.h"
#include "game/scene/rate_popup_screen.h"
#include "game/scene/revive_screen.h"
#include "game/scene/reward_counters.h"
#include "game/scene/reward_popup_screen.h"
#include "game/scene/settings_screen.h"
#include "game/scene/shop_screen.h"
#include "game/scene/splash_screen.h"
#include "game/scene/tutorial_screen.h"
#include "game/screens/ui_end.h"
#include "game/screens/ui_gameplay.h"
#include "game/screens/ui_in_game_store_button.h"
#include "game/screens/ui_levels.h"
#include "game/screens/ui_lucky_wheel.h"
#include "game/screens/ui_main_menu.h"
#include "game/screens/ui_pause.h"
#include "game/screens/ui_pre_rate_us_popup.h"
#include "game/screens/ui_rate_us_popup.h"
#include "game/screens/ui_return_state_button.h"
#include "game/screens/ui_revive.h"
#include "game/screens/ui_reward_popup.h"
#include "game/screens/ui_rewards.h"
#include "game/screens/ui_settings.h"
#include "game/screens/ui_shop.h"
#include "game/screens/ui_shop_popup.h"
#include "game/screens/ui_use_power_up_reward.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/back_key_button.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "ui_states/ui_state_button_listeners.h"
#include "ui_states/ui_states.h"

namespace vellomar {
namespace {

// The rewarded power-up offer of a match: three split-balls.
constexpr std::string_view kPowerUpOffer = "PowerUp_Split3";
// The menu's gift for an advertisement: a small pack of diamonds.
constexpr std::string_view kMenuGift = "Diamonds_AdSmall";

// Searches in order for an exact name and skips null entries, so the first match wins. The result
// points at the configuration's own reward, not a copy. An unknown name logs a warning and gives
// null, the same value the callers use when there is no configuration.
const Reward* Item(const RewardsDatabase& page, std::string_view name) {
  for (const Reward* reward : page.Rewards) {
    if (reward != nullptr && reward->Name == name) return reward;
  }
  VM_WARN_FAIL_COND_V_MSG(true, nullptr, "The shop has no item '" + std::string(name) + "'");
}

// The first object named `name` below `root`, depth first, inactive ones included.
Transform* Descendant(const Transform& root, std::string_view name) {
  // A child's whole subtree is searched before its next sibling: with children A, which contains
  // an X, and then another X, the one inside A is returned. The root's own name is not tested.
  for (Transform* child : root.children()) {
    if (child->gameObject().name() == name) return child;
    if (Transform* found = Descendant(*child, name)) return found;
  }
  return nullptr;
}

// Takes a path of names from the parent, such as "Header/BackButton", where Descendant takes a
// single name at any depth. A miss is logged and returned as null, and the callers then skip just
// the part that needed it.
Transform* Child(const Transform& parent, std::string_view path) {
  Transform* found = parent.Find(path);
  VM_WARN_FAIL_COND_V_MSG(found == nullptr, nullptr,
                          "Screen '" + parent.gameObject().name() + "' has no '" + std::string(path) + "'");
  return found;
}

// Makes the button at `path` below `root` the back key's (Escape, a controller's B) while shown.
void MarkBack(const Transform& root, std::string_view name) {
  // The first match in depth-first order gets the key, so a button's name should be unique within
  // its screen. A missing button is only warned about, and the screen stays without a back key.
  Transform* button = Descendant(root, name);
  VM_WARN_FAIL_COND_MSG(button == nullptr, "Screen '" + root.gameObject().name() + "' has no back button '" +
                                               std::string(name) + "'");
  button->gameObject().AddComponent<BackKeyButton>();
}

// A round home button in the top-left corner of a screen that has no other way to the menu (the
// end and revive screens); the back key presses it too.
void HomeButton(Transform& screen) {
  constexpr Color kSlate{0.3f, 0.34f, 0.5f, 1.f};
  // The position is left empty because Pin sets the final place below.
  Button& home = Layout::MakeButton(screen, "HomeButton", {}, {130.f, 130.f}, kSlate);
  Layout::Dress(*home.gameObject().GetComponent<Image>(), "button_round_dark", false);
  Layout::Picture(home.transform(), "Icon", {0.f, 4.f}, {78.f, 78.f}, Layout::Palette::kPaper, "icon_home")
      .SetRaycastTarget(false);
  // The anchor (0, 1) is the top-left corner, so the offset goes 110 to the right and 110 down
  // from it, whatever the size of the screen.
  Layout::Pin(home.gameObject(), {0.f, 1.f}, {110.f, -110.f});
  home.gameObject().AddComponent<UIActiveStateButtonListener>().State = UIStates::Menu;
  home.gameObject().AddComponent<BackKeyButton>();
}

}  // namespace

GameScreens BuildGameScreens(Transform& parent) {
  // The configuration can be null. Each use below then has a fallback: one world, no gift, no
  // offer reward and no wheel slots.
  const GlobalConfig* config = GlobalConfig::Load();
  GameScreens screens;
  screens.splash = &BuildSplashScreen(parent, GameScreenStates::kSplash);
  MainMenuOptions menu;
  menu.worldCount = config != nullptr ? static_cast<int>(config->WorldConfigs.size()) : 1;
  // The menu options hold pointers to states. These are static members that live as long as the
  // program, so the pointers stay valid after this function returns.
  menu.luckyWheel = &GameScreenStates::kLuckyWheel;
  menu.settings = &GameScreenStates::kSettings;
  menu.gift = config != nullptr ? Item(config->ShopConfig.DiamondPage, kMenuGift) : nullptr;
  screens.menu = &BuildMainMenuScreen(parent, menu);
  if (screens.menu->DailyRewards != nullptr) {
    screens.menu->DailyRewards->gameObject().AddComponent<UIActiveStateButtonListener>().State =
        UIStates::DailyRewards;
  }
  screens.levels = &BuildLevelSelectScreen(parent);

  screens.gameplay = &BuildGameplayScreen(parent);
  UIGameplay& gameplay = *screens.gameplay;
  // The offer is connected when the gameplay screen wakes: it is set before.
  if (Transform* slot = Child(gameplay.transform(), "BottomBar/PowerUpAdSlot")) {
    AdGiftButtonOptions offer;
    offer.reward = config != nullptr ? Item(config->ShopConfig.PowerUpPage, kPowerUpOffer) : nullptr;
    offer.shouldShowPopUp = false;
    screens.powerUpOffer = &BuildPowerUpRewardButton(*slot, "GetPowerUpAdButton", {0.f, 0.f}, offer);
    // The offer's object carries both the reward component and its Button, and the gameplay screen
    // needs the Button.
    gameplay.GetPowerUpAdButton = screens.powerUpOffer->gameObject().GetComponent<Button>();
  }
  screens.tutorial = &BuildTutorialScreen(parent);
  screens.pause = &BuildPauseScreen(parent);
  screens.end = &BuildEndScreen(parent);
  screens.revive = &BuildReviveScreen(parent);
  HomeButton(screens.end->transform());
  HomeButton(screens.revive->transform());

  screens.shop = &BuildShopScreen(parent);
  Transform& shop = screens.shop->transform();
  if (Transform* slot = Child(shop, "Header/CounterSlot")) BuildDiamondCounter(*slot, {0.f, 0.f});
  // Connects the match with the shop: the button opens Shop and names Game as the state to return
  // to. It needs the shop's back button, so it can run only once both screens exist. If that
  // button is not found, ShopBack keeps its default and the rest still works from the two states.
  if (gameplay.OpenInGameStore != nullptr) {
    auto& store = gameplay.OpenInGameStore->gameObject().AddComponent<UIInGameStoreButton>();
    store.Gameplay = &gameplay;
    store.Opens = UIStates::Shop;
    store.ReturnTo = UIStates::Game;
    if (Transform* back = Child(shop, "Header/BackButton"))
      store.ShopBack = back->gameObject().GetComponent<UIReturnStateButton>();
    screens.inGameStore = &store;
  }

  screens.dailyRewards = &BuildDailyRewardsScreen(parent);
  // The wheel is laid out with as many slots as the configuration has wheel rewards, so the two
  // counts can't drift apart.
  const int slots = config != nullptr ? static_cast<int>(config->LuckyWheel.WheelRewards.Rewards.size()) : 0;
  screens.luckyWheel = &BuildLuckyWheelScreen(parent, GameScreenStates::kLuckyWheel, slots);
  screens.settings = &BuildSettingsScreen(parent, GameScreenStates::kSettings);
  screens.ratePrompt = &BuildPreRateUsPopup(parent, UIStates::RatePopup);
  screens.rateUs = &BuildRateUsPopup(parent, GameScreenStates::kRateUs);
  // The popups last: over the screens that open them.
  screens.shopPopup = &BuildShopPopup(parent);
  screens.rewardPopup = &BuildRewardPopup(parent);

  // The back key goes where each screen's own way back goes; of those shown, the latest first.
  MarkBack(screens.pause->transform(), "Resume");
  MarkBack(screens.levels->transform(), "BackButton");
  MarkBack(shop, "BackButton");
  MarkBack(screens.dailyRewards->transform(), "BtnCloseDailyRewards");
  MarkBack(screens.luckyWheel->transform(), "BtnCloseLuckyWheel");
  MarkBack(screens.settings->transform(), "BtnCloseSettings");
  MarkBack(screens.ratePrompt->transform(), "BtnCloseRatePopup");
  MarkBack(screens.rateUs->transform(), "BtnCloseRateUs");
  MarkBack(screens.shopPopup->transform(), "CloseButton");
  // The reward popup has two close buttons, and both are marked so that whichever is shown can
  // answer the key.
  MarkBack(screens.rewardPopup->transform(), "BtnUpperClose");
  MarkBack(screens.rewardPopup->transform(), "BtnMidClose");
  return screens;
}

// Works on its own copy of the default layers, so the shared table is unchanged. The splash joins
// the first layer, which must exist and must be the one holding the full screens, so keep that
// layer at the front of the defaults.
std::vector<StatePreview> GameScreenLayers() {
  std::vector<StatePreview> layers = UIStates::DefaultLayers();
  layers.front().States.push_back(GameScreenStates::kSplash);
  return layers;
}

}  // namespace vellomar
