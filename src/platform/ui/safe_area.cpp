/*
 * Parses inset text into SafeAreaInsets and turns insets into a pixel rectangle.
 * ParseSafeAreaInsets cuts the text at commas and passes each field through ParseInset; the first
 * bad field, or a count other than two or four, ends the parse with a reason in the error string.
 * Resolve converts each inset through InsetPixels and limits it to the space still left.
 */
#include "platform/ui/safe_area.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/core/parse_number.h"

namespace vellomar {
namespace {

float InsetPixels(float value, int extent) {
  return value < 1.f ? value * static_cast<float>(extent) : value;
}

std::optional<float> ParseInset(std::string_view field) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  if (field.empty()) return std::nullopt;
  const std::optional<float> value = ParseNumber<float>(field);
  if (!value || *value < 0.f) return std::nullopt;
  return value;
}

}  // namespace

// Left is served before right, and bottom before top, so oversized insets shrink the later side.
// With width 100, left 70 and right 50, right becomes 30 and the resulting width is 0.
Rect SafeAreaInsets::Resolve(int screenWidth, int screenHeight) const {
  const float w = static_cast<float>(std::max(screenWidth, 0));
  const float h = static_cast<float>(std::max(screenHeight, 0));
  const float leftPx = std::min(InsetPixels(left, screenWidth), w);
  const float rightPx = std::min(InsetPixels(right, screenWidth), w - leftPx);
  const float bottomPx = std::min(InsetPixels(bottom, screenHeight), h);
  const float topPx = std::min(InsetPixels(top, screenHeight), h - bottomPx);
  return {leftPx, bottomPx, w - leftPx - rightPx, h - bottomPx - topPx};
}

std::optional<SafeAreaInsets> ParseSafeAreaInsets(std::string_view text, std::string& error) {
  std::vector<float> values;
  size_t start = 0;
  // The bound includes text.size() so that a trailing comma, as in "10,", yields a last empty
  // field, which ParseInset refuses. Empty text is refused the same way.
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string_view field =
        text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
    const std::optional<float> value = ParseInset(field);
    if (!value) {
      error = "safe area value '" + std::string(field) +
              "' is not a number of pixels or a fraction of at least 0";
      return std::nullopt;
    }
    values.push_back(*value);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (values.size() != 2 && values.size() != 4) {
    error = "safe area '" + std::string(text) + "' needs top,bottom or top,bottom,left,right";
    return std::nullopt;
  }
  SafeAreaInsets insets{values[0], values[1], 0.f, 0.f};
  if (values.size() == 4) {
    insets.left = values[2];
    insets.right = values[3];
  }
  return insets;
}

}  // namespace vellomar
