#pragma once

#include "platform/scene/component.h"
#include "ui_states/aspect_ratio_config.h"

namespace vellomar {

// Gives the aspect-ratio service its configuration when created.
class UIAspectRatioInitializer : public Cloneable<UIAspectRatioInitializer> {
 public:
  AspectRatioConfig Config;

  void Awake() override;
};

}  // namespace vellomar
