#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/rect.h"

namespace vellomar {

// The parts of the window hidden by a simulated notch or rounded corners. Each value below 1 is
// a fraction of the window's height (top, bottom) or width (left, right); 1 and above are pixels.
// The insets belong to the window's current edges, whatever its orientation.
struct SafeAreaInsets {
  float top = 0.f;
  float bottom = 0.f;
  float left = 0.f;
  float right = 0.f;

  // The safe rectangle in pixels, origin at the bottom left; never of negative size.
  Rect Resolve(int screenWidth, int screenHeight) const;
  friend bool operator==(const SafeAreaInsets&, const SafeAreaInsets&) = default;
};

// Reads "top,bottom" or "top,bottom,left,right" (the `--safe-area` option). On bad text returns
// nothing and puts the reason in `error`.
std::optional<SafeAreaInsets> ParseSafeAreaInsets(std::string_view text, std::string& error);

}  // namespace vellomar
