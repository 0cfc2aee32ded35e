#include "platform/render/sprite_renderer.h"

#include <cmath>

#include "platform/render/orthographic_projection.h"
#include "platform/render/renderer.h"
#include "platform/scene/transform.h"

namespace vellomar {

void SpriteRenderer::Draw(const WorldDrawContext& context) const {
  if (!sprite.valid() || color.a <= 0.f) return;
  const Transform& at = transform();
  // The transform is read first: after a call out the projection would be read and divided again.
  const Vec3 scale = at.lossyScale();
  const Vec2 world = at.position().xy();
  const float ppu = context.projection.PixelsPerUnit();
  const Vec2 size{sprite.WorldWidth() * std::abs(scale.x) * ppu,
                  sprite.WorldHeight() * std::abs(scale.y) * ppu};
  const Vec2 center = context.projection.WorldToPixel(world);
  // Off-screen sprites cost nothing to skip; the half diagonal covers any rotation.
  const float reach = 0.5f * (size.x + size.y);
  if (center.x + reach < 0.f || center.y + reach < 0.f ||
      center.x - reach > static_cast<float>(context.projection.pixelWidth) ||
      center.y - reach > static_cast<float>(context.projection.pixelHeight)) {
    return;
  }
  const Color tint =
      material ? material->Shade(color, center.x / static_cast<float>(context.projection.pixelWidth)) : color;
  context.renderer.DrawSprite(sprite, center, size, at.rotation(), tint);
}

}  // namespace vellomar
