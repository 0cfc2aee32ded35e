#pragma once

#include "framework/core/handler.h"
#include "platform/scene/component.h"

namespace vellomar {

class AdService;
class Button;
class GameObject;
class GameStoreService;
class Image;
class Reward;
class SaveService;
class Text;

// One skin row of the shop: its picture, a price or an advertisement button while not owned,
// then an equip button, or the equipped mark.
class UIStoreEquippableHolder : public Cloneable<UIStoreEquippableHolder> {
 public:
  using RewardHandler = Handler<const ::vellomar::Reward&>;

  Button* BtnAdBuy = nullptr;
  Button* BtnDiamondBuy = nullptr;
  Text* TxCost = nullptr;
  Button* BtnEquip = nullptr;
  GameObject* NotEquipped = nullptr;  // holds the equip button
  GameObject* Equipped = nullptr;     // the equipped mark
  Image* ImgItemIcon = nullptr;
  RewardHandler OnRequestPurchase;
  RewardHandler OnRequestEquip;
  const ::vellomar::Reward* Reward = nullptr;

  // Shows `item` as it stands in the store now, and keeps the two requests to call.
  void Configurate(const ::vellomar::Reward& item, const RewardHandler& onRequestPurchase,
                   const RewardHandler& onRequestEquip);

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const CloneContext& context) override;

 private:
  void LookUpServices();
  void OnBuyClicked();
  void OnEquipClicked();

  GameStoreService* _storeService = nullptr;
  SaveService* _saveService = nullptr;
  AdService* _adService = nullptr;
};

}  // namespace vellomar
