/*
 * Registers the camera with the scene's render system while enabled, if there is one, and builds
 * the projection from current values on each call, so moving the object needs no update step.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/render/render_system.h"
#include "platform/scene/scene.h"

namespace vellomar {

void Camera::OnEnable() {
  if (RenderSystem* system = scene().GetSystem<RenderSystem>()) system->SetCamera(this);
}

void Camera::OnDisable() {
  if (RenderSystem* system = scene().GetSystem<RenderSystem>()) system->ForgetCamera(*this);
}

void Camera::SetPixelSize(int width, int height) {
  // At least one pixel each way, so a size of 0 never reaches the projection.
  _pixelWidth = std::max(width, 1);
  _pixelHeight = std::max(height, 1);
}

OrthographicProjection Camera::projection() const {
  OrthographicProjection result;
  result.cameraPosition = transform().position();
  result.orthographicSize = orthographicSize;
  result.pixelWidth = _pixelWidth;
  result.pixelHeight = _pixelHeight;
  return result;
}

}  // namespace vellomar
