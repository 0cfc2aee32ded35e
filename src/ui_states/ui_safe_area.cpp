/*
 * Fits a UI rectangle to the safe area: Awake looks it up once, and Update rewrites its anchors
 * from pixel values divided by the screen size.
 */
#include "ui_states/ui_safe_area.h"

#include "framework/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace vellomar {

void UISafeArea::Awake() {
  _rect = dynamic_cast<RectTransform*>(&transform());
  if (_rect == nullptr) Log::Warning("UISafeArea on " + gameObject().name() + " needs a UI rectangle");
}

void UISafeArea::Update() {
  if (_rect == nullptr) return;
  const Rect area = Screen::safeArea();
  const auto width = static_cast<float>(Screen::width());
  const auto height = static_cast<float>(Screen::height());
  // On a screen 1000 wide, an area with x 100 and width 800 gives anchors 0.1 and 0.9.
  _rect->SetAnchors({area.x / width, area.y / height},
                    {(area.x + area.width) / width, (area.y + area.height) / height});
}

}  // namespace vellomar
