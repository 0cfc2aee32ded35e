/*
 * Turns a watched advertisement into power-ups fired at the running match. The answer arrives in
 * OnAdClaimed(bool), which resumes the match and, on success, goes on to the overload without
 * arguments; that one raises the claim event and starts the Release routine. Release waits first
 * and then dispatches the power-ups one after another.
 */
#include "game/screens/ui_use_power_up_reward.h"

#include "framework/core/check.h"
#include "framework/core/log.h"
#include "framework/scene/await.h"
#include "game/config/reward.h"
#include "game/match/match_service.h"
#include "game/match/skin_sprite.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace vellomar {

UIUsePowerUpReward::UIUsePowerUpReward(const UIUsePowerUpReward& other)
    : Cloneable(other),
      imageReward(other.imageReward),
      timeBetweenPowerUps(other.timeBetweenPowerUps),
      normalDelay(other.normalDelay) {}

void UIUsePowerUpReward::Awake() { SetServices(); }

void UIUsePowerUpReward::Start() {
  if (imageReward != nullptr && Reward != nullptr) imageReward->SetSprite(FindLargeSkinSprite(scene(), *Reward));
  SetButtonVideoAdGift();
}

void UIUsePowerUpReward::RemapReferences(const CloneContext& context) {
  UIAdGiftButton::RemapReferences(context);
  context.Remap(imageReward);
}

void UIUsePowerUpReward::OnAdClaimed(bool sucess) {
  // Nothing else resumes a match paused for the advertisement.
  ResumeMatch();
  if (sucess) OnAdClaimed();
}

void UIUsePowerUpReward::OnAdClaimed() {
  ResumeMatch();
  _onAdClaimed.Invoke();
  OnAdClaimedButtonClick();
}

// A successful claim comes through here twice; the state check keeps a match that is no longer
// paused from getting another dispatch.
void UIUsePowerUpReward::ResumeMatch() {
  if (MatchService().MatchState() == MatchState::PAUSED) MatchService().DispatchUnpauseGame();
}

void UIUsePowerUpReward::OnAdClaimedButtonClick() {
  VM_FAIL_COND_MSG(Reward == nullptr,
                   "UIUsePowerUpReward on '" + gameObject().name() + "' has no reward to release.");
  _routines.Start(Release());
}

Routine UIUsePowerUpReward::Release() {
  co_await Await::SecondsUnscaled(normalDelay);
  // The reward of the claim: one a screen sets meanwhile does not change this run.
  const ::vellomar::Reward* reward = Reward;
  // With a Quantity of 3 and the default times the power-ups go out about 0.1, 0.15 and 0.2
  // seconds after the claim. The null test is needed although the claim made one, because Reward
  // is read only after the first wait.
  for (int i = 0; reward != nullptr && i < reward->Quantity; ++i) {
    if (reward->Type == RewardType::PowerUpMultiple) {
      MatchService().DispatchUsePowerUp(PowerUp::SPLIT_BALLS, false);
    } else if (reward->Type == RewardType::PowerUpInstante) {
      MatchService().DispatchUsePowerUp(PowerUp::THROW_BALLS, false);
    } else {
      Log::Warning("NO POWER UP VALID TO RELEASE");
    }
    co_await Await::SecondsUnscaled(timeBetweenPowerUps);
  }
}

}  // namespace vellomar
