#pragma once

#include "framework/core/vec.h"

namespace vellomar {

// How many screen pixels one canvas unit covers. The canvas is authored for a reference
// resolution; a screen of another shape blends the width ratio and the height ratio in
// logarithmic space: match 0 follows the width only, 1 the height only, 0.5 the geometric mean
// of the two (so a screen twice as wide and half as tall keeps scale 1).
float CanvasScaleFactor(Vec2 screenSize, Vec2 referenceResolution, float matchWidthOrHeight);

}  // namespace vellomar
