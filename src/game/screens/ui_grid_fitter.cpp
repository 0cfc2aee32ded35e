/*
 * Derives a column count and a cell size from the grid's rectangle and its active children, and
 * writes both to the grid. Enabling, a change of aspect ratio and every LateUpdate end in Fit, so
 * a resized rectangle or a toggled child is followed without a signal of its own.
 */
#include "game/screens/ui_grid_fitter.h"

#include <algorithm>

#include "framework/core/service_provider.h"
#include "platform/scene/game_object.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "ui_states/ui_aspect_ratio_service.h"

namespace vellomar {

void UIGridFitter::Awake() {
  _grid = gameObject().GetComponent<GridLayoutGroup>();
  _rect = dynamic_cast<RectTransform*>(&transform());
  _service = ServiceProvider::GetService<UIAspectRatioService>();
  if (_service != nullptr) _service->OnAspectRatioChanged.Register<&UIGridFitter::OnAspectRatio>(*this);
}

void UIGridFitter::OnEnable() {
  // The signal tells of changes, so the current target is read here. Without the service, _target
  // stays A16X9 and the phone columns apply.
  if (_service != nullptr) _target = _service->CurrentAspectRatioTarget;
  Fit();
}

void UIGridFitter::LateUpdate() { Fit(); }

void UIGridFitter::OnDestroy() {
  if (_service != nullptr) _service->OnAspectRatioChanged.Unregister<&UIGridFitter::OnAspectRatio>(*this);
}

void UIGridFitter::OnAspectRatio(AspectRatioTarget target) {
  _target = target;
  Fit();
}

void UIGridFitter::Fit() {
  if (_grid == nullptr || _rect == nullptr) return;
  int cells = 0;
  for (const Transform* child : transform().children()) {
    if (child->gameObject().activeSelf()) ++cells;
  }
  // At least 1, since the column count divides below.
  const int columns = std::max(1, _target == AspectRatioTarget::A4X3 ? TabletColumns : PhoneColumns);
  // Rounds up: 7 cells in 2 columns give (7 + 1) / 2 = 4 rows. An empty grid would give 0, hence
  // the minimum of 1.
  const int rows = std::max(1, (cells + columns - 1) / columns);
  const RectOffset& padding = _grid->padding();
  const Vec2 spacing = _grid->spacing();
  const Rect area = _rect->rect();
  // Gaps lie between columns, so there is one fewer than columns: 800 wide with 20 padding on each
  // side, spacing 10 and 2 columns gives (800 - 40 - 10) / 2 = 375.
  const float width =
      (area.width - padding.left - padding.right - spacing.x * static_cast<float>(columns - 1)) /
      static_cast<float>(columns);
  const float height =
      (area.height - padding.top - padding.bottom - spacing.y * static_cast<float>(rows - 1)) /
      static_cast<float>(rows);
  _grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  _grid->SetConstraintCount(columns);
  // std::clamp needs its bounds in order, so MaxCellHeight must be at least 1.
  _grid->SetCellSize({std::max(1.f, width), std::clamp(height, 1.f, MaxCellHeight)});
}

}  // namespace vellomar
