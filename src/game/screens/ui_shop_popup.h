#pragma once

#include <optional>

#include "game/economy/ui_shop_popup_queue.h"
#include "platform/scene/component.h"

namespace vellomar {

class Button;
class Image;
class Text;
class UIStateService;

// The purchase confirmation: shows the queued confirmations one by one, oldest first; closing
// the last one switches ShopPopup off. A purchase made while one is shown waits its turn.
class UIShopPopup : public Cloneable<UIShopPopup> {
 public:
  Image* ImgReward = nullptr;
  Text* TxQuantity = nullptr;
  Button* BtnClose = nullptr;

  // Queues a confirmation (the store calls it once per completed purchase).
  static void SetNext(const ShopPopupConfig& config) { UIShopPopupQueue::SetNext(config); }

  // The confirmation on screen, if any.
  const std::optional<ShopPopupConfig>& Current() const { return _current; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const CloneContext& context) override;

 private:
  void ShowNext();
  void OnClose();

  UIStateService* _uiStateService = nullptr;
  std::optional<ShopPopupConfig> _current;
};

}  // namespace vellomar
