#pragma once

#include <string>

#include "framework/core/vec.h"

namespace vellomar {

class Reward;
class Transform;
class UIAdGiftButton;
class UIUsePowerUpReward;

// How a gift button behaves: set before it wakes, since it decides its visibility then.
struct AdGiftButtonOptions {
  const Reward* reward = nullptr;
  bool shouldTurnOff = true;
  bool shouldShowPopUp = true;
  bool shouldBeRelatedToAds = true;
};

// A gift button as the menus place it, centred at `position` (canvas units from the parent's
// centre): a green button named `name` with the reward's picture ("Icon"), the caption "Caption"
// (free, in the current language) and a video badge ("AdBadge") when it asks for an advertisement.
UIAdGiftButton& BuildAdGiftButton(Transform& parent, const std::string& name, Vec2 position,
                                  const AdGiftButtonOptions& options, Vec2 size = {420.f, 160.f});

// The gameplay screen's power-up offer: a square button named `name` showing the power-up's
// picture ("Icon", the component's imageReward) over a video badge ("AdBadge").
UIUsePowerUpReward& BuildPowerUpRewardButton(Transform& parent, const std::string& name, Vec2 position,
                                             const AdGiftButtonOptions& options, Vec2 size = {190.f, 190.f});

}  // namespace vellomar
