#pragma once

#include "platform/scene/component.h"

namespace vellomar {

class Button;
class RateService;

// A rating popup whose one button launches the store's review flow.
class UIRateUsPopup : public Cloneable<UIRateUsPopup> {
 public:
  Button* BtnRateUs = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const CloneContext& context) override;

  void OnRateUs();

 private:
  RateService* _rateUsService = nullptr;
};

}  // namespace vellomar
