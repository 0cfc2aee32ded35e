#pragma once

#include <cstdint>

#include "framework/core/service_provider.h"
#include "framework/core/signal.h"
#include "ui_states/aspect_ratio_config.h"

namespace vellomar {

class EventService;

// Classifies the screen's shape after each frame in which its size changed, once it has a
// configuration, and announces the layout to use.
class UIAspectRatioService final : public IService {
 public:
  int32_t LastScreenWidth = -1;
  int32_t LastScreenHeight = -1;
  AspectRatioTarget CurrentAspectRatioTarget = AspectRatioTarget::A16X9;
  Signal<AspectRatioTarget> OnAspectRatioChanged;  // with every classification, changed or not

  void Preprocess() override;
  void Postprocess() override;

  // The configuration is copied; classification starts with the next late frame.
  void Initialize(const AspectRatioConfig& config);
  const AspectRatioConfig* config() const { return _hasConfig ? &_config : nullptr; }

  // The late-frame handler.
  void OnLateUpdate();

 private:
  AspectRatioConfig _config;
  bool _hasConfig = false;
  EventService* _eventService = nullptr;
};

}  // namespace vellomar
