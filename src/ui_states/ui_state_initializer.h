#pragma once

#include "platform/scene/component.h"
#include "ui_states/ui_states.h"

namespace vellomar {

// Publishes the scene's state assets in UIStates when created. Every entry starts as the
// current UIStates value, so only the ones an author changes need setting.
class UIStateInitializer : public Cloneable<UIStateInitializer> {
 public:
  UIStateAsset Menu = UIStates::Menu;
  UIStateAsset Game = UIStates::Game;
  UIStateAsset End = UIStates::End;
  UIStateAsset LevelSelect = UIStates::LevelSelect;
  UIStateAsset RewardPopUp = UIStates::RewardPopUp;
  UIStateAsset Shop = UIStates::Shop;
  UIStateAsset ShopPopup = UIStates::ShopPopup;
  UIStateAsset Tutorial = UIStates::Tutorial;
  UIStateAsset RatePopup = UIStates::RatePopup;
  UIStateAsset Revive = UIStates::Revive;
  UIStateAsset DailyRewards = UIStates::DailyRewards;

  void Awake() override;
};

}  // namespace vellomar
