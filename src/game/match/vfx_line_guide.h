#pragma once

#include "framework/core/vec.h"
#include "platform/scene/component.h"

namespace vellomar {

class LineRenderer;

// The aiming guide drawn from the ball on the paddle: Line0 to the first collider the aim meets
// (on the physics' default raycast layers), Line1 mirrored off it. It previews the direction of
// one bounce, not the ball's speed limits. Two rays per frame at most, only while shown.
//
// The composer sets Line0 and Line1, two line renderers on objects of their own (shown and hidden
// by activating those objects); the guide gives each two points.
class VFXLineGuide final : public Cloneable<VFXLineGuide> {
 public:
  LineRenderer* Line0 = nullptr;
  LineRenderer* Line1 = nullptr;
  Vec2 CurrentPosition;
  Vec2 CurrentDirection;
  // Length drawn where a ray meets nothing, world units.
  float MaxDistance = 40.f;
  // An authoring aid; no role in play.
  Transform* TestingHandler = nullptr;

  void Awake() override;
  void Update() override;
  void RemapReferences(const CloneContext& context) override;

  // Stores where to draw from and the unit aim direction, and shows the lines if hidden.
  void DrawGuideLines(Vec2 position, Vec2 direction);
  // Hides the lines if shown.
  void HideGuideLines();

 private:
  // Keeps the second ray off the surface the first one met.
  static constexpr float kBounceStart = 0.02f;

  void Trace();
};

}  // namespace vellomar
