#pragma once

namespace vellomar {

class Transform;
class UIRewards;

// The daily rewards screen, a popup shown while UIStates::DailyRewards is on: a card with the
// title, a close button ("BtnCloseDailyRewards") and a grid of days, one row per configured day
// cloned from the template "DayTemplate" (day, picture, amount, "BtnClaim"). Built inactive
// under `parent`; the UI canvas registers its panel when it wakes.
UIRewards& BuildDailyRewardsScreen(Transform& parent);

}  // namespace vellomar
