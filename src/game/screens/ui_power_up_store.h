/*
 * Fills in the pack page base class with two overrides, one giving the database and one the row
 * list.
 */
#pragma once

#include "game/screens/ui_store_page.h"

namespace vellomar {

// The shop's tab of the power-up packs.
class UIPowerUpStore : public Cloneable<UIPowerUpStore, UIStorePackPage> {
 public:
  UIStorePackHolderList PowerUpPackList;

  UIPowerUpStore() = default;
  UIPowerUpStore(const UIPowerUpStore& other) : Cloneable(other), PowerUpPackList(other.PowerUpPackList) {}

  // A cloned page's list starts as a copy, so its references need remapping.
  void RemapReferences(const CloneContext& context) override { PowerUpPackList.RemapReferences(context); }

 protected:
  const RewardsDatabase& Page() const override;
  UIStorePackHolderList& Rows() override { return PowerUpPackList; }
};

}  // namespace vellomar
