/*
 * Works out the world rectangle the camera shows from its pixel size and orthographic size, then
 * centres and scales the object to cover it.
 */
#include "game/scene/camera_backdrop.h"

#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"

namespace vellomar {

void CameraBackdrop::LateUpdate() {
  if (Camera == nullptr || Renderer == nullptr || !Renderer->sprite.valid()) return;
  const int width = Camera->pixelWidth();
  const int height = Camera->pixelHeight();
  if (width == _width && height == _height) return;
  _width = width;
  _height = height;
  // A zero height must not reach the division below; the next real size differs from the stored
  // one and brings the fit.
  if (width <= 0 || height <= 0) return;
  const float worldHeight = 2.f * Camera->orthographicSize;
  // An orthographicSize of 10 on 1080 by 1920 pixels gives a view 20 units high and 11.25 wide.
  const float worldWidth = worldHeight * static_cast<float>(width) / static_cast<float>(height);
  const Vec3 cameraAt = Camera->transform().position();
  transform().SetPosition({cameraAt.x, cameraAt.y, 0.f});
  transform().SetLocalScale(
      {worldWidth / Renderer->sprite.WorldWidth(), worldHeight / Renderer->sprite.WorldHeight(), 1.f});
}

}  // namespace vellomar
