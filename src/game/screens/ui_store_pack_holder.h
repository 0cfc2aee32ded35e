#pragma once

#include "framework/core/handler.h"
#include "platform/scene/component.h"

namespace vellomar {

class AdService;
class Button;
class GameStoreService;
class Image;
class Reward;
class SaveService;
class Text;

// One pack row of the shop (diamonds, power-ups): its picture and quantity, and one of three
// buy buttons: an advertisement with today's allowance, an advertisement, or a diamond price.
class UIStorePackHolder : public Cloneable<UIStorePackHolder> {
 public:
  using RewardHandler = Handler<const ::vellomar::Reward&>;

  Button* BtnAdLimitedBuy = nullptr;
  Button* BtnAdDefaultBuy = nullptr;
  Text* TxLimited = nullptr;
  Button* BtnDiamondBuy = nullptr;
  Text* TxCost = nullptr;
  Image* ImgItemIcon = nullptr;
  Text* TxQuantity = nullptr;
  RewardHandler OnRequestPurchase;
  const ::vellomar::Reward* Reward = nullptr;

  // Shows `item` as it stands in the store now, and keeps the request to call.
  void Configurate(const ::vellomar::Reward& item, const RewardHandler& onRequestPurchase);

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const CloneContext& context) override;

 private:
  void LookUpServices();
  void OnBuyClicked();

  GameStoreService* _storeService = nullptr;
  SaveService* _saveService = nullptr;
  AdService* _adService = nullptr;
};

}  // namespace vellomar
