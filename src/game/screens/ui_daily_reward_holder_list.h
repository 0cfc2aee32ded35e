#pragma once

#include "framework/scene/template_pool.h"
#include "game/screens/ui_daily_reward_holder.h"

namespace vellomar {

// The rows of the daily rewards screen, one per configured day.
class UIDailyRewardHolderList : public TemplatePool<UIDailyRewardHolder> {};

}  // namespace vellomar
