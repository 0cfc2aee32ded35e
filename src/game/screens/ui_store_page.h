#pragma once

#include <string>

#include "game/config/rewards_database.h"
#include "game/screens/ui_store_equippable_holder_list.h"
#include "game/screens/ui_store_pack_holder_list.h"
#include "platform/scene/component.h"

namespace vellomar {

class AdService;
class GameStoreService;
class SaveService;

// What every shop page shares: the services, and a refresh of its rows on each activation and
// whenever what the rows show may have changed (a purchase, the balance, an advertisement
// loaded, and for skin pages an equip). It subscribes when it first wakes and stays
// subscribed while put away behind another tab.
class UIStorePage : public Component {
 public:
  // Sets the row count to the page's item count and shows item i on row i.
  virtual void UpdatePage() = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 protected:
  UIStorePage() = default;
  UIStorePage(const UIStorePage& other) : Component(other) {}

  // The store page this tab lists.
  virtual const RewardsDatabase& Page() const = 0;
  virtual bool RefreshesOnEquip() const { return false; }
  // A page of the store service; an empty one when there is no store.
  const RewardsDatabase& PageOf(RewardsDatabase GameStoreService::*page) const;

  GameStoreService* _storeService = nullptr;
  SaveService* _saveService = nullptr;
  AdService* _adService = nullptr;

 private:
  void OnBalance(int diamonds);
  void OnAdLoaded(std::string placementId);
};

// A page of skins, bought once and then equipped.
class UIStoreEquippablePage : public UIStorePage {
 public:
  UIStoreEquippableHolderList UIStoreEquippableList;

  void UpdatePage() override;
  void RemapReferences(const CloneContext& context) override {
    UIStoreEquippableList.RemapReferences(context);
  }

  void OnPurchaseRequested(const Reward& reward);
  void OnEquipRequested(const Reward& reward);

 protected:
  UIStoreEquippablePage() = default;
  UIStoreEquippablePage(const UIStoreEquippablePage& other)
      : UIStorePage(other), UIStoreEquippableList(other.UIStoreEquippableList) {}
  bool RefreshesOnEquip() const override { return true; }
};

// A page of packs, bought again and again within their daily allowance.
class UIStorePackPage : public UIStorePage {
 public:
  void UpdatePage() override;

  virtual void OnPurchaseRequested(const Reward& reward);

 protected:
  UIStorePackPage() = default;
  UIStorePackPage(const UIStorePackPage& other) : UIStorePage(other) {}
  // The page's named pool of rows.
  virtual UIStorePackHolderList& Rows() = 0;
};

}  // namespace vellomar
