#pragma once

#include <gtest/gtest.h>

#include "platform/render/color.h"
#include "platform/render/software_renderer.h"

namespace vellomar {

// Checks one pixel of a software target, allowing the rounding of blending (two steps per channel).
inline void ExpectPixel(const SoftwareRenderer& renderer, int x, int y, const Color& expected) {
  const Rgba8 want = ToRgba8(expected);
  const Rgba8 got = renderer.PixelAt(x, y);
  EXPECT_NEAR(got.r, want.r, 2) << "at " << x << "," << y;
  EXPECT_NEAR(got.g, want.g, 2) << "at " << x << "," << y;
  EXPECT_NEAR(got.b, want.b, 2) << "at " << x << "," << y;
}

}  // namespace vellomar
