#include "platform/render/generated_sprites.h"

#include <algorithm>
#include <cmath>

#include "platform/render/sprite_atlas.h"

namespace vellomar {

namespace {

// Coverage of a pixel by a shape whose signed distance (in pixels, negative inside) is d.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.f, 1.f); }

// Signed distance to a rounded rectangle centred in a w × h sprite.
float RoundedBoxDistance(float px, float py, float w, float h, float radius) {
  const float qx = std::abs(px - w * 0.5f) - (w * 0.5f - radius);
  const float qy = std::abs(py - h * 0.5f) - (h * 0.5f - radius);
  const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
  return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

Color Ball(int x, int y, int w, int h) {
  const float cx = static_cast<float>(w) * 0.5f;
  const float cy = static_cast<float>(h) * 0.5f;
  const float px = static_cast<float>(x) + 0.5f;
  const float py = static_cast<float>(y) + 0.5f;
  const float distance = std::hypot(px - cx, py - cy) - (cx - 1.f);
  // A soft highlight towards the top-left, white in the middle so a tint shows true.
  const float highlight = std::clamp(1.f - std::hypot(px - cx * 0.7f, py - cy * 0.7f) / cx, 0.f, 1.f);
  const float shade = std::clamp(
      0.8f + 0.2f * highlight + (0.5f - std::hypot(px - cx, py - cy) / (2.f * cx)) * 0.4f, 0.f, 1.f);
  return {shade, shade, shade, Coverage(distance)};
}

Color Block(int x, int y, int w, int h) {
  const float px = static_cast<float>(x) + 0.5f;
  const float py = static_cast<float>(y) + 0.5f;
  const float distance = RoundedBoxDistance(px, py, static_cast<float>(w), static_cast<float>(h), 4.f);
  // A lighter rim on the top edge and a darker one at the bottom give the block depth.
  const float edge = -distance;
  float shade = 1.f;
  if (edge < 3.f)
    shade = py < static_cast<float>(h) * 0.5f ? 1.f : 0.7f;
  else
    shade = 0.88f;
  return {shade, shade, shade, Coverage(distance)};
}

Color Particle(int x, int y, int w, int h) {
  const float cx = static_cast<float>(w) * 0.5f;
  const float d = std::hypot(static_cast<float>(x) + 0.5f - cx,
                             static_cast<float>(y) + 0.5f - static_cast<float>(h) * 0.5f);
  const float t = std::clamp(1.f - d / cx, 0.f, 1.f);
  return {1.f, 1.f, 1.f, t * t};
}

Color Paddle(int x, int y, int w, int h) {
  const float distance =
      RoundedBoxDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, static_cast<float>(w),
                         static_cast<float>(h), static_cast<float>(h) * 0.5f);
  return {1.f, 1.f, 1.f, Coverage(distance)};
}

}  // namespace

void AddGeneratedSprites(SpriteAtlas& atlas) {
  atlas.AddGenerated(GeneratedSprites::kBall, 64, 64, Ball);
  atlas.AddGenerated(GeneratedSprites::kBlock, 64, 64, Block);
  atlas.AddGenerated(GeneratedSprites::kParticle, 32, 32, Particle);
  atlas.AddGenerated(GeneratedSprites::kPaddle, 128, 32, Paddle);
  atlas.AddGenerated(GeneratedSprites::kSquare, 16, 16, [](int, int, int, int) { return Color::White(); });
}

}  // namespace vellomar
