#pragma once

#include <vector>

namespace vellomar {

// The two layouts of the screens: squarish (tablets) and long (phones).
enum class AspectRatioTarget { A4X3 = 0, A16X9 = 1 };

struct AspectRatioGroup {
  AspectRatioTarget Target = AspectRatioTarget::A16X9;
  float Min = 0.f;  // included
  float Max = 0.f;  // excluded

  bool IsInRange(float value) const { return Min <= value && value < Max; }
};

// Ratio ranges (long side over short side) searched in order, and the layout when none matches.
struct AspectRatioConfig {
  std::vector<::vellomar::AspectRatioGroup> AspectRatioGroup = {{AspectRatioTarget::A4X3, 1.f, 1.45f},
                                                                {AspectRatioTarget::A16X9, 1.45f, 100000.f}};
  AspectRatioTarget Default = AspectRatioTarget::A16X9;

  AspectRatioTarget Classify(float ratio) const {
    for (const auto& group : AspectRatioGroup)
      if (group.IsInRange(ratio)) return group.Target;
    return Default;
  }
};

}  // namespace vellomar
