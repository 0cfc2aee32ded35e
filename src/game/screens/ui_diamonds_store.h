#pragma once

#include "game/screens/ui_store_page.h"

namespace vellomar {

// The shop's tab of the diamond packs.
class UIDiamondsStore : public Cloneable<UIDiamondsStore, UIStorePackPage> {
 public:
  UIStorePackHolderList DiamondPackList;

  UIDiamondsStore() = default;
  UIDiamondsStore(const UIDiamondsStore& other) : Cloneable(other), DiamondPackList(other.DiamondPackList) {}

  void RemapReferences(const CloneContext& context) override { DiamondPackList.RemapReferences(context); }
  // Buys, then re-announces the balance so that every page refreshes, and saves.
  void OnPurchaseRequested(const Reward& reward) override;

 protected:
  const RewardsDatabase& Page() const override;
  UIStorePackHolderList& Rows() override { return DiamondPackList; }
};

}  // namespace vellomar
