#pragma once

#include "framework/core/alive_token.h"
#include "framework/core/handler.h"
#include "platform/scene/component.h"

namespace vellomar {

class AdService;
class Button;
class Image;
class Reward;
class Text;

// One day of the daily rewards screen: its picture, amount and day, and the claim button,
// which claims through a rewarded advertisement.
class UIDailyRewardHolder : public Cloneable<UIDailyRewardHolder> {
 public:
  UIDailyRewardHolder() = default;
  // A copy takes the layout; it is not configured and watches no advertisement.
  UIDailyRewardHolder(const UIDailyRewardHolder& other);

  Button* BtnClaim = nullptr;
  Image* RewardIcon = nullptr;
  Text* Quantity = nullptr;
  Text* DayNumber = nullptr;
  Handler<const ::vellomar::Reward&> OnClick;
  const ::vellomar::Reward* Reward = nullptr;

  // Shows day `dayNumber` (counted from 1) with `reward`; the claim button is enabled exactly
  // when `claimable`, and a claim calls `onClick` with the reward.
  void Configure(int dayNumber, const ::vellomar::Reward& reward, bool claimable,
                 Handler<const ::vellomar::Reward&> onClick);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapReferences(const CloneContext& context) override;

 private:
  // Whatever the advertisement reports, the claim goes on: the player asked for it.
  void Claim();
  void ShowDayNumber();

  AdService* _adService = nullptr;
  int _dayNumber = 0;
  // An advertisement's answer may come after the row was destroyed.
  AliveToken<UIDailyRewardHolder> _alive{*this};
};

}  // namespace vellomar
