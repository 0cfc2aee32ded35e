#pragma once

#include "game/screens/ui_store_page.h"

namespace vellomar {

// The shop's tab of the paddle skins.
class UIRacketStore : public Cloneable<UIRacketStore, UIStoreEquippablePage> {
 protected:
  const RewardsDatabase& Page() const override;
};

}  // namespace vellomar
