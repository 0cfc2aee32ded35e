/*
 * Watches the screen size on late updates and classifies it when it differs from the last one
 * seen. Preprocess subscribes to the event service and Postprocess unsubscribes; until Initialize
 * supplies a configuration, the handler returns without recording the size.
 */
#include "ui_states/ui_aspect_ratio_service.h"

#include <algorithm>

#include "framework/scene/event_service.h"
#include "platform/ui/screen.h"

namespace vellomar {

void UIAspectRatioService::Preprocess() {
  _eventService = ServiceProvider::GetService<EventService>();
  if (_eventService != nullptr)
    _eventService->OnLateUpdate.Register<&UIAspectRatioService::OnLateUpdate>(*this);
}

void UIAspectRatioService::Postprocess() {
  if (_eventService != nullptr)
    _eventService->OnLateUpdate.Unregister<&UIAspectRatioService::OnLateUpdate>(*this);
  _eventService = nullptr;
}

void UIAspectRatioService::Initialize(const AspectRatioConfig& config) {
  _config = config;
  _hasConfig = true;
}

void UIAspectRatioService::OnLateUpdate() {
  if (!_hasConfig) return;
  const int32_t width = Screen::width();
  const int32_t height = Screen::height();
  if (width == LastScreenWidth && height == LastScreenHeight) return;
  LastScreenWidth = width;
  LastScreenHeight = height;
  const auto longSide = static_cast<float>(std::max(width, height));
  const auto shortSide = static_cast<float>(std::min(width, height));
  // Dividing the long side by the short makes orientation irrelevant: 1080 x 1920 and 1920 x 1080
  // both give about 1.78, which the default ranges map to A16X9.
  const float ratio = shortSide > 0.f ? longSide / shortSide : 1.f;
  CurrentAspectRatioTarget = _config.Classify(ratio);
  OnAspectRatioChanged.Invoke(CurrentAspectRatioTarget);
}

}  // namespace vellomar
