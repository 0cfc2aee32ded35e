#pragma once

#include <optional>

#include "platform/scene/component.h"

namespace vellomar {

class Button;
class MatchService;
class SaveService;
class Text;
class UIStateService;

// The player's diamonds, following every change of the balance, with a button to the shop.
class UIDiamondCounter : public Cloneable<UIDiamondCounter> {
 public:
  Text* DiamondCounter = nullptr;
  Button* ShopButton = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void RemapReferences(const CloneContext& context) override;

 private:
  void ShowBalance(int diamonds);
  void OpenShop();

  MatchService* _matchService = nullptr;
  SaveService* _saveService = nullptr;
  UIStateService* _uiStateService = nullptr;
  std::optional<int> _shown;  // the balance on the label, so it is formatted only when it changes
};

}  // namespace vellomar
