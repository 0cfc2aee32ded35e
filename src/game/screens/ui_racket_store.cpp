/*
 * Points the shared equippable page at the racket database of GameStoreService.
 */
#include "game/screens/ui_racket_store.h"

#include "game/economy/game_store_service.h"

namespace vellomar {

const RewardsDatabase& UIRacketStore::Page() const { return PageOf(&GameStoreService::RacketPageDB); }

}  // namespace vellomar
