#pragma once

#include "platform/scene/component.h"

namespace vellomar {

class RectTransform;

// Scales a block panel (a UI rectangle authored at a fixed size) so that it fits its parent, the
// safe area: no wider than the parent less a margin on each side, no taller than a share of the
// parent's height. Scaling, not resizing, keeps a level laid out on the panel whole when the
// screen changes shape mid-match: the blocks and their colliders shrink or grow with it.
//
// Sits on the panel, whose pivot is best at its top centre so the grid hangs from the top.
class BlockPanelScaler final : public Component {
 public:
  float SideMargin = 20.f;       // canvas units kept clear on the left and on the right
  float MaxHeightShare = 0.55f;  // of the parent's height

  // The scale for a panel of this size in a parent of that size.
  float ScaleFor(float panelWidth, float panelHeight, float parentWidth, float parentHeight) const;
  // Applies the fit now.
  void Fit();

  void Awake() override;
  void LateUpdate() override;

 private:
  RectTransform* _rect = nullptr;
  float _parentWidth = 0.f;
  float _parentHeight = 0.f;
};

}  // namespace vellomar
