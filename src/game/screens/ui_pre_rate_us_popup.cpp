/*
 * Reports each showing of the popup to analytics and forwards the button's click to the rate
 * service. The click handler lives from Awake to OnDestroy, so hiding and showing the popup again
 * does not register it twice.
 */
#include "game/screens/ui_pre_rate_us_popup.h"

#include "framework/core/service_provider.h"
#include "game/analytics/analytics_service.h"
#include "game/services/rate_service.h"
#include "platform/scene/clone_context.h"
#include "platform/ui/button.h"

namespace vellomar {

void UIPreRateUsPopup::Awake() {
  _rateUsService = ServiceProvider::GetService<RateService>();
  if (rateButton != nullptr) rateButton->onClick.Register<&UIPreRateUsPopup::OnClickRate>(*this);
}

void UIPreRateUsPopup::OnEnable() {
  _analyticsService = ServiceProvider::GetService<AnalyticsService>();
  if (_analyticsService != nullptr) _analyticsService->RatePopupShown();
}

void UIPreRateUsPopup::OnDestroy() {
  if (rateButton != nullptr) rateButton->onClick.Unregister<&UIPreRateUsPopup::OnClickRate>(*this);
}

void UIPreRateUsPopup::RemapReferences(const CloneContext& context) { context.Remap(rateButton); }

// This only asks for the store rating; the popup does not close itself here.
void UIPreRateUsPopup::OnClickRate() {
  if (_rateUsService != nullptr) _rateUsService->RateInStore();
}

}  // namespace vellomar
