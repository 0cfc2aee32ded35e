/*
 * Supplies the equippable store page with the store service's ball skins database.
 */
#include "game/screens/ui_ball_skins_tab.h"

#include "game/economy/game_store_service.h"

namespace vellomar {

const RewardsDatabase& UIBallSkinsTab::Page() const { return PageOf(&GameStoreService::BallSkinsPageDB); }

}  // namespace vellomar
