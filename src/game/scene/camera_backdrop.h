#pragma once

#include "platform/scene/component.h"

namespace vellomar {

class Camera;
class SpriteRenderer;

// Stretches a sprite over everything a camera sees, behind the world's sprites: the match's
// background. Refits only when the camera's screen changes shape.
//
// Set by the composer: the camera and the sprite renderer on the same object.
class CameraBackdrop final : public Component {
 public:
  ::vellomar::Camera* Camera = nullptr;
  SpriteRenderer* Renderer = nullptr;

  void LateUpdate() override;

 private:
  int _width = -1;
  int _height = -1;
};

}  // namespace vellomar
