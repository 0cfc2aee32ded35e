#pragma once

#include "framework/core/signal.h"
#include "framework/scene/routine.h"
#include "game/screens/ui_ad_gift_button.h"

namespace vellomar {

class Image;

// A gift button for a running match: instead of storing its reward it fires the reward's
// power-ups into the match, Quantity of them, on waits of real time (the match may be paused).
// The match is paused while the advertisement shows (the gameplay screen pauses on the press);
// the advertisement's answer, whatever it says, resumes it before any power-up is fired.
class UIUsePowerUpReward : public Cloneable<UIUsePowerUpReward, UIAdGiftButton> {
 public:
  UIUsePowerUpReward() = default;
  // Settings only: neither the pending release nor the handlers of the claim event.
  UIUsePowerUpReward(const UIUsePowerUpReward& other);

  Image* imageReward = nullptr;
  float timeBetweenPowerUps = 0.05f;
  float normalDelay = 0.1f;

  // Raised when a claim starts its release; may have no handler.
  Signal<>& onAdClaimed() { return _onAdClaimed; }

  void Awake() override;
  void Start() override;
  void RemapReferences(const CloneContext& context) override;

 protected:
  void OnAdClaimed() override;
  // Only a reward fires power-ups; any answer resumes the match.
  void OnAdClaimed(bool sucess) override;

 private:
  void OnAdClaimedButtonClick();
  Routine Release();
  void ResumeMatch();

  Signal<> _onAdClaimed;
  // Owns the release, so it never outlives this component.
  RoutineRunner _routines;
};

}  // namespace vellomar
