#pragma once

#include "platform/physics/float2.h"
#include "platform/scene/vec.h"

namespace vellomar {

// Between the scene's vectors and the solver's own.
constexpr Float2 ToFloat2(Vec2 v) { return {v.x, v.y}; }
constexpr Vec2 ToVec2(Float2 v) { return {v.x, v.y}; }

}  // namespace vellomar
