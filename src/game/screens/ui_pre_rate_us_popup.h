#pragma once

#include "platform/scene/component.h"

namespace vellomar {

class AnalyticsService;
class Button;
class RateService;

// The rating prompt's first popup: each showing is counted by analytics ("rate-popup"), and its
// button launches the store's review flow.
class UIPreRateUsPopup : public Cloneable<UIPreRateUsPopup> {
 public:
  Button* rateButton = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void RemapReferences(const CloneContext& context) override;

  void OnClickRate();

 private:
  RateService* _rateUsService = nullptr;
  AnalyticsService* _analyticsService = nullptr;
};

}  // namespace vellomar
