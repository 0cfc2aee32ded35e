#pragma once

#include "platform/scene/component.h"
#include "ui_states/aspect_ratio_config.h"

namespace vellomar {

class GridLayoutGroup;
class RectTransform;
class UIAspectRatioService;

// Fits the cells of the grid on its object to the grid's rectangle: so many columns for the
// long (phone) layout and so many for the squarish (tablet) one, rows as tall as the room
// allows up to `MaxCellHeight`. Runs after the frame's updates, before the grid places its
// cells (add it before the grid).
class UIGridFitter : public Cloneable<UIGridFitter> {
 public:
  int PhoneColumns = 2;
  int TabletColumns = 4;
  float MaxCellHeight = 420.f;

  UIGridFitter() = default;
  UIGridFitter(const UIGridFitter& other)
      : Cloneable(other),
        PhoneColumns(other.PhoneColumns),
        TabletColumns(other.TabletColumns),
        MaxCellHeight(other.MaxCellHeight) {}

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void OnAspectRatio(AspectRatioTarget target);
  void Fit();

  GridLayoutGroup* _grid = nullptr;
  RectTransform* _rect = nullptr;
  UIAspectRatioService* _service = nullptr;
  AspectRatioTarget _target = AspectRatioTarget::A16X9;
};

}  // namespace vellomar
