#pragma once

#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace vellomar {

class Animator;
class Button;
class Image;
class Reward;
class RewardService;
class SaveService;
class Text;
class UIStateService;

// The lucky wheel: one free spin a day. A spin draws its slot at once and shows the wheel
// turning to it; the reward is granted, and offered doubled in the reward popup, when the
// turn ends (SetupPopup, called by the wheel's UILuckyWheelPopup).
class UILuckyWheel : public Cloneable<UILuckyWheel> {
 public:
  // The animator's integer parameter: 0 idle, i + 1 while turning to slot i.
  static constexpr std::string_view kStateParameter = "State";

  UILuckyWheel() = default;
  // A copy takes the layout, not a spin in progress.
  UILuckyWheel(const UILuckyWheel& other);

  Button* SpinLuckyWheel = nullptr;
  Text* SpinsRemaining = nullptr;
  Animator* WheelAnimations = nullptr;
  std::vector<Text*> txtQuantity;  // one per slot
  std::vector<Image*> imgReward;   // one per slot

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapReferences(const CloneContext& context) override;

  // Shows the slots, puts the wheel at rest and shows the spins left.
  void Setup();
  void Spin();
  void SpinAnimation(int slot);
  // Grants the reward of the spin that just ended and opens the popup; once per spin.
  void SetupPopup();

  // The reward won by the last spin, or null before the first.
  const Reward* item() const { return _item; }

 private:
  void RefreshSpins();

  RewardService* _rewardService = nullptr;
  SaveService* _saveService = nullptr;
  UIStateService* _uiStateService = nullptr;
  const Reward* _item = nullptr;
  bool _grantPending = false;  // a spin whose reward is not granted yet
};

}  // namespace vellomar
