#pragma once

#include "game/screens/ui_store_page.h"

namespace vellomar {

// The shop's tab of the ball skins.
class UIBallSkinsTab : public Cloneable<UIBallSkinsTab, UIStoreEquippablePage> {
 protected:
  const RewardsDatabase& Page() const override;
};

}  // namespace vellomar
