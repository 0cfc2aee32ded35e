#pragma once

namespace vellomar {

class Transform;
class UIRewardPopup;

// The reward popup, shown while UIStates::RewardPopUp is on: the reward's picture and amount,
// and either "BtnDoubleRewards" (a rewarded advertisement) with the small "BtnUpperClose", or
// the one "BtnMidClose"; both close buttons switch the popup off. Built inactive under `parent`.
UIRewardPopup& BuildRewardPopup(Transform& parent);

}  // namespace vellomar
