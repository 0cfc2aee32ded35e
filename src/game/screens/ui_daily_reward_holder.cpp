/*
 * Shows one daily reward and claims it through a rewarded advertisement. Configure stores the
 * reward, the day and the callback, then fills in the widgets. A press on the claim button runs
 * Claim, and the advertisement's answer calls the stored OnClick. The day label is the only text
 * that depends on the language, so ShowDayNumber runs both from Configure and as the language
 * handler while the row is enabled.
 */
#include "game/screens/ui_daily_reward_holder.h"

#include <string>

#include "framework/core/service_provider.h"
#include "game/config/reward.h"
#include "game/match/skin_sprite.h"
#include "game/screens/follow_language.h"
#include "game/services/ad_service.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace vellomar {

UIDailyRewardHolder::UIDailyRewardHolder(const UIDailyRewardHolder& other)
    : Cloneable(other),
      BtnClaim(other.BtnClaim),
      RewardIcon(other.RewardIcon),
      Quantity(other.Quantity),
      DayNumber(other.DayNumber) {}

void UIDailyRewardHolder::Awake() {
  _adService = ServiceProvider::GetService<AdService>();
  if (BtnClaim != nullptr) BtnClaim->onClick.Register<&UIDailyRewardHolder::Claim>(*this);
}

void UIDailyRewardHolder::OnEnable() { FollowLanguage<&UIDailyRewardHolder::ShowDayNumber>(*this, true); }

void UIDailyRewardHolder::OnDisable() { FollowLanguage<&UIDailyRewardHolder::ShowDayNumber>(*this, false); }

void UIDailyRewardHolder::OnDestroy() {
  if (BtnClaim != nullptr) BtnClaim->onClick.Unregister<&UIDailyRewardHolder::Claim>(*this);
}

void UIDailyRewardHolder::RemapReferences(const CloneContext& context) {
  context.Remap(BtnClaim);
  context.Remap(RewardIcon);
  context.Remap(Quantity);
  context.Remap(DayNumber);
}

void UIDailyRewardHolder::Configure(int dayNumber, const ::vellomar::Reward& reward, bool claimable,
                                    Handler<const ::vellomar::Reward&> onClick) {
  // Only the address is kept, so the reward must outlive its use by this row and by an
  // advertisement still open.
  Reward = &reward;
  OnClick = std::move(onClick);
  _dayNumber = dayNumber;
  if (RewardIcon != nullptr) RewardIcon->SetSprite(FindLargeSkinSprite(scene(), reward));
  if (Quantity != nullptr) {
    // A ball or paddle is a single item, so its amount is hidden; another reward with Quantity 5
    // reads "X5".
    const bool skin = reward.Type == RewardType::Ball || reward.Type == RewardType::Paddle;
    Quantity->gameObject().SetActive(!skin);
    Quantity->SetText("X" + std::to_string(reward.Quantity));
  }
  ShowDayNumber();
  if (BtnClaim != nullptr) BtnClaim->SetInteractable(claimable);
}

void UIDailyRewardHolder::ShowDayNumber() {
  if (DayNumber != nullptr)
    DayNumber->SetText(Localization::Library().GetString("DailyRewards.Day") + " " +
                       std::to_string(_dayNumber));
}

void UIDailyRewardHolder::Claim() {
  // A row that has not been configured yet has no reward, and its press does nothing.
  if (_adService == nullptr || Reward == nullptr) return;
  // The reward pressed is the one claimed, even if the row shows another by the answer.
  const ::vellomar::Reward* pressed = Reward;
  _adService->ShowAd(AdService::Rewarded(),
                     Handler<bool>::Lambda([alive = _alive.Watched(), pressed](bool /*rewarded*/) {
                       UIDailyRewardHolder* row = alive.Lock();
                       // OnClick is read when the answer arrives, so a row configured again
                       // meanwhile calls its new callback, though with the reward that was
                       // pressed.
                       if (row != nullptr && row->OnClick) row->OnClick(*pressed);
                     }));
}

}  // namespace vellomar
