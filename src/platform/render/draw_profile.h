#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vellomar {

// The stages of a drawn frame, in the order a frame passes through them.
enum class DrawStage : uint8_t { Clear, WorldSprites, Effects, UiImages, Text, Present, Count };

constexpr int kDrawStageCount = static_cast<int>(DrawStage::Count);

// Short names, as benchmarks report them.
constexpr std::string_view DrawStageName(DrawStage stage) {
  constexpr std::array<std::string_view, kDrawStageCount> kNames = {"clear",     "world_sprites", "effects",
                                                                    "ui_images", "text",          "present"};
  return stage < DrawStage::Count ? kNames[static_cast<size_t>(stage)] : std::string_view{};
}

// Where drawing time went, summed over the frames drawn while a renderer kept it: wall seconds
// per stage, each stage's quads drawn before the next stage began.
struct DrawProfile {
  std::array<double, kDrawStageCount> seconds{};
  int64_t frames = 0;

  double Of(DrawStage stage) const { return seconds[static_cast<size_t>(stage)]; }
  double Total() const {
    double total = 0.0;
    for (const double part : seconds) total += part;
    return total;
  }
};

}  // namespace vellomar
