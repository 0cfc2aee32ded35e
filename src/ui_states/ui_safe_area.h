#pragma once

#include "platform/scene/component.h"

namespace vellomar {

class RectTransform;

// Keeps the UI rectangle it sits on (a RectTransform) inside the screen's safe area, every frame,
// so it follows rotation and window changes.
class UISafeArea : public Cloneable<UISafeArea> {
 public:
  UISafeArea() = default;
  UISafeArea(const UISafeArea& other) : Cloneable<UISafeArea>(other) {}

  void Awake() override;
  void Update() override;

 private:
  RectTransform* _rect = nullptr;
};

}  // namespace vellomar
