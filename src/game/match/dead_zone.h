#pragma once

#include "platform/scene/component.h"

namespace vellomar {

// Marks the loss line: balls and power-ups at or below its object's world height are lost.
// Placed by the composer below the paddle, under the bottom edge of the safe area.
class DeadZone final : public Cloneable<DeadZone> {};

}  // namespace vellomar
