#pragma once

#include "platform/scene/component.h"

namespace vellomar {

// Marks the loss line: balls and power-ups at or below its object's world height are lost.
// Placed by the composer below the paddle, under the bottom edge of the safe area.
class DeadZone final : public Cloneable<DeadZone> {
 public:
  // The transform of the scene's DeadZone (active or not), else of an object named "DeadZone"
  // (a scene composed by hand), else null: for the systems whose DeadZoneLimit was left unset.
  static Transform* FindIn(const Scene& scene);
};

}  // namespace vellomar
