#include "game/match/camera_limits.h"

#include "framework/core/check.h"
#include "platform/render/camera.h"
#include "platform/render/orthographic_projection.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/ui/screen.h"

namespace vellomar {

void CameraLimits::Awake() {
  if (_camera == nullptr) _camera = gameObject().GetComponent<Camera>();
  if (_camera == nullptr)
    Log::Error("CameraLimits on '" + gameObject().name() + "' has no camera to measure with");
}

void CameraLimits::Update() {
  if (Screen::width() == _width && Screen::height() == _height) return;
  VM_FAIL_COND(_camera == nullptr);
  _width = Screen::width();
  _height = Screen::height();
  Recompute();
}

void CameraLimits::Recompute() {
  // The camera learns the window's size from the renderer, which a headless run may not have:
  // measure with the screen's own size, as the canvas lays itself out, so that the anchors and
  // the UI agree on every screen shape.
  OrthographicProjection view = _camera->projection();
  view.pixelWidth = _width;
  view.pixelHeight = _height;
  const Rect area = Screen::safeArea();
  const Vec3 bottomLeft = view.ScreenToWorldPoint({area.xMin(), area.yMin(), 0.f});
  const Vec3 topRight = view.ScreenToWorldPoint({area.xMax(), area.yMax(), 0.f});
  _worldLeftAnchor = bottomLeft.x;
  _worldBottomAnchor = bottomLeft.y;
  _worldRightAnchor = topRight.x;
  _worldUpperAnchor = topRight.y;
}

void CameraLimits::RemapReferences(const CloneContext& context) { context.Remap(_camera); }

}  // namespace vellomar
