/*
 * Passes its configuration to the aspect-ratio service in Awake, and does nothing if there is
 * none.
 */
#include "ui_states/ui_aspect_ratio_initializer.h"

#include "ui_states/ui_aspect_ratio_service.h"

namespace vellomar {

void UIAspectRatioInitializer::Awake() {
  if (UIAspectRatioService* service = ServiceProvider::GetService<UIAspectRatioService>())
    service->Initialize(Config);
}

}  // namespace vellomar
