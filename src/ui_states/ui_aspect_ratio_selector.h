#pragma once

#include "platform/scene/component.h"
#include "ui_states/aspect_ratio_config.h"

namespace vellomar {

class GameObject;
class UIAspectRatioService;

// Shows the variant of a piece of UI that fits the screen's shape, following every
// classification while active and catching up whenever activated.
class UIAspectRatioSelector : public Cloneable<UIAspectRatioSelector> {
 public:
  GameObject* A16x9 = nullptr;
  GameObject* A4x3 = nullptr;

  UIAspectRatioSelector() = default;
  UIAspectRatioSelector(const UIAspectRatioSelector& other);

  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const CloneContext& context) override;

 private:
  void Apply(AspectRatioTarget target);

  UIAspectRatioService* _service = nullptr;
};

}  // namespace vellomar
