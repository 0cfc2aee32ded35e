/*
 * Copies the component's assets over the shared UIStates entries in Awake; code that reads an
 * entry earlier gets the value it had before.
 */
#include "ui_states/ui_state_initializer.h"

namespace vellomar {

void UIStateInitializer::Awake() {
  UIStates::Menu = Menu;
  UIStates::Game = Game;
  UIStates::End = End;
  UIStates::LevelSelect = LevelSelect;
  UIStates::RewardPopUp = RewardPopUp;
  UIStates::Shop = Shop;
  UIStates::ShopPopup = ShopPopup;
  UIStates::Tutorial = Tutorial;
  UIStates::RatePopup = RatePopup;
  UIStates::Revive = Revive;
  UIStates::DailyRewards = DailyRewards;
}

}  // namespace vellomar
