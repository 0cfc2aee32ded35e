/*
 * Points the shared pack page at the power-ups database of GameStoreService.
 */
#include "game/screens/ui_power_up_store.h"

#include "game/economy/game_store_service.h"

namespace vellomar {

const RewardsDatabase& UIPowerUpStore::Page() const { return PageOf(&GameStoreService::PowerupsPageDB); }

}  // namespace vellomar
