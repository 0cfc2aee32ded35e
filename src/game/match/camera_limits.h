#pragma once

#include "platform/scene/component.h"

namespace vellomar {

class Camera;

// Publishes the world coordinates of the screen's safe area edges, as the game camera sees
// them. Recomputed in the first frame and whenever the screen's size changes (a resize or a
// rotation), never otherwise. Only the paddle reads them (left and right).
//
// Sits on the camera object; the camera is its own object's unless SetCamera names another.
class CameraLimits final : public Cloneable<CameraLimits> {
 public:
  // 0 until first computed; written only by this component.
  static float WorldLeftAnchor() { return _worldLeftAnchor; }
  static float WorldRightAnchor() { return _worldRightAnchor; }
  static float WorldUpperAnchor() { return _worldUpperAnchor; }
  static float WorldBottomAnchor() { return _worldBottomAnchor; }

  Camera* camera() const { return _camera; }
  void SetCamera(Camera* camera) { _camera = camera; }

  void Awake() override;
  void Update() override;
  void RemapReferences(const CloneContext& context) override;

 private:
  void Recompute();

  Camera* _camera = nullptr;
  int _width = 0;
  int _height = 0;

  inline static float _worldLeftAnchor = 0.f;
  inline static float _worldRightAnchor = 0.f;
  inline static float _worldUpperAnchor = 0.f;
  inline static float _worldBottomAnchor = 0.f;
};

}  // namespace vellomar
