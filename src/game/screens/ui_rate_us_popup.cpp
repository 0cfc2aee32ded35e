/*
 * Forwards the popup's button click to the rate service. Awake registers the handler and OnDestroy
 * removes it, both skipping an unassigned button.
 */
#include "game/screens/ui_rate_us_popup.h"

#include "framework/core/service_provider.h"
#include "game/services/rate_service.h"
#include "platform/scene/clone_context.h"
#include "platform/ui/button.h"

namespace vellomar {

void UIRateUsPopup::Awake() {
  _rateUsService = ServiceProvider::GetService<RateService>();
  if (BtnRateUs != nullptr) BtnRateUs->onClick.Register<&UIRateUsPopup::OnRateUs>(*this);
}

void UIRateUsPopup::OnDestroy() {
  if (BtnRateUs != nullptr) BtnRateUs->onClick.Unregister<&UIRateUsPopup::OnRateUs>(*this);
}

// A clone's button pointer starts as the source's, so it is remapped here.
void UIRateUsPopup::RemapReferences(const CloneContext& context) { context.Remap(BtnRateUs); }

void UIRateUsPopup::OnRateUs() {
  if (_rateUsService != nullptr) _rateUsService->RateInStore();
}

}  // namespace vellomar
